/*
 * Drives a simulated player through the shipped game, measured in game time. Play repeats a cycle:
 * it records hits with Watch, stops on either end screen, and otherwise asks Act for one decision.
 * Act prefers the tool keys; otherwise it rereads the room grid when the player changes room,
 * picks a goal by shortest cell path, and WalkTowards turns that goal into one timed arrow press.
 * Press schedules key down and key up on the shared ScriptedInput, and Wait advances frames until
 * the reaction time has passed. Across decisions the object keeps the grid, the result, the random
 * engine, and the last position, used to spot being stuck.
 */
#include "Newcomer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <GLFW/glfw3.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "ecs/Entity.h"
#include "game/BatteryInventory.h"
#include "game/BatteryPickupComponent.h"
#include "game/BatterySlot.h"
#include "game/CharacterControllerComponent.h"
#include "game/EMFCameraComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/NextModuleColliderComponent.h"
#include "game/PlayerView.h"
#include "game/ToolPickupComponents.h"
#include "game/WinWindowComponent.h"
#include "render/Sprite.h"

namespace {

constexpr float kSpeed = 5.0f;     // the hunter's, as the hints teach by feel
constexpr float kTolerance = 0.5f; // a corner is reached within half a tile

bool InventoryFull()
{
    // All four inventory places must be taken for it to count as full.
    for (int place = 0; place < 4; ++place)
        if (!InventoryPlaceTaken(place))
            return false;
    return true;
}

bool InventoryHasOne()
{
    for (int place = 0; place < 4; ++place)
        if (InventoryPlaceTaken(place))
            return true;
    return false;
}

bool SlotLoaded()
{
    const BatterySlot* slot = FindBatterySlot();
    // A slot that is ejecting counts as neither loaded nor empty, so neither F nor R is pressed
    // while it ejects. No slot makes both false.
    return slot && slot->hasBattery && !slot->ejecting;
}

bool SlotEmpty()
{
    const BatterySlot* slot = FindBatterySlot();
    return slot && !slot->hasBattery && !slot->ejecting;
}

// What the detector window shows: the red lamp lit.
bool RedLampLit()
{
    const EMFCameraComponent* detector = ActiveEmfCamera();
    return IsWindowOpen("EMFWindow") && detector && detector->redLight && detector->redLight->enabled;
}

int ActiveModule()
{
    const std::string modules = ActiveModules();
    // A string with exactly one active module gives its digit. None or several give 0, which Watch
    // ignores and the lose message reports as module 0.
    return modules.size() == 1 ? modules[0] - '0' : 0;
}

// The corners of a path (where it turns) and its last cell.
std::vector<RoomGrid::Cell> Corners(const std::vector<RoomGrid::Cell>& path)
{
    std::vector<RoomGrid::Cell> corners;
    // Starting at 1 keeps path[0], the player's own cell, out of the list. For
    // (0,0),(1,0),(2,0),(2,1), the turn at (2,0) and the last cell (2,1) are kept. A path of zero
    // or one cells gives no corners.
    for (size_t i = 1; i < path.size(); ++i) {
        const bool last = i + 1 == path.size();
        const bool turns = !last && (path[i + 1].first - path[i].first != path[i].first - path[i - 1].first ||
                                     path[i + 1].second - path[i].second != path[i].second - path[i - 1].second);
        if (turns || last)
            corners.push_back(path[i]);
    }
    return corners;
}

} // namespace

NewcomerResult Newcomer::Play(double limitSeconds)
{
    const double start = input.now;
    while (input.now - start < limitSeconds) {
        // Watch runs before the end checks, so hits from the last frames are recorded. A win is
        // checked before a loss.
        Watch();
        if (IsWindowOpen("WinScreenWindow")) {
            result.won = true;
            break;
        }
        if (IsWindowOpen("LoseScreenWindow")) {
            result.ending = "lost in module " + std::to_string(ActiveModule());
            break;
        }
        if (!Act()) {
            result.ending = "nowhere to go near " + std::to_string(PlayerAt().x) + ", " + std::to_string(PlayerAt().y);
            break;
        }
    }
    // "out of time" is used only when no other ending was set.
    if (!result.won && result.ending.empty())
        result.ending = "out of time";
    result.gameSeconds = input.now - start;
    return result;
}

void Newcomer::Watch()
{
    const int module = ActiveModule();
    const auto* controller = GetComponent<CharacterControllerComponent>(Player());
    if (module >= 1 && module <= 3 && controller)
        result.touches[module - 1] = std::max(result.touches[module - 1], controller->hitCount);
}

bool Newcomer::Act()
{
    // The tools first: a ghost in zapping range with a battery loaded, or an
    // empty slot with batteries waiting.
    if (RedLampLit() && SlotLoaded()) {
        Press(GLFW_KEY_F, Uniform(0.08, 0.2));
        ++result.shots;
        return true;
    }
    if (IsWindowOpen("EMPWindow") && SlotEmpty() && InventoryHasOne()) {
        Press(GLFW_KEY_R, Uniform(0.08, 0.2));
        return true;
    }
    Entity* room = RoomAround(PlayerAt());
    // Outside any room there is nothing to plan on, so the run ends with "nowhere to go".
    if (!room)
        return false;
    // The grid is reread only when the player has entered another room; a failed read ends the
    // run.
    if (grid.Room() != room && !grid.Read(room))
        return false;
    Entity* goal = NextGoal();
    return goal && WalkTowards(goal);
}

Entity* Newcomer::NextGoal()
{
    const RoomGrid::Cell here = grid.CellOf(grid.Local(PlayerAt()));
    Entity* best = nullptr;
    size_t bestLength = std::numeric_limits<size_t>::max();
    auto consider = [&](Entity* thing) {
        // An empty path means the thing cannot be reached and is skipped. The comparison is
        // strict, so on a tie the first one found is kept.
        const std::vector<RoomGrid::Cell> path = grid.Path(here, grid.CellOf(grid.Local(thing->transform.WorldPosition())));
        if (!path.empty() && path.size() < bestLength) {
            best = thing;
            bestLength = path.size();
        }
    };
    // What lies in the room first: the tool, batteries while there is room.
    for (Entity* thing : grid.Room()->children) {
        if (!thing->IsActive())
            continue;
        if (HasComponent<ToolPickupComponent>(thing) || (HasComponent<BatteryPickupComponent>(thing) && !InventoryFull()))
            consider(thing);
    }
    // Any reachable pick-up wins over every exit, however far away it is.
    if (best)
        return best;
    // Then the way out.
    for (Entity* thing : grid.Room()->children)
        if (thing->IsActive() && (HasComponent<NextLevelColliderComponent>(thing) ||
                                  HasComponent<NextModuleColliderComponent>(thing) ||
                                  HasComponent<WinWindowComponent>(thing)))
            consider(thing);
    return best;
}

bool Newcomer::WalkTowards(Entity* goal)
{
    const glm::vec2 here = grid.Local(PlayerAt());
    const std::vector<RoomGrid::Cell> path =
        grid.Path(grid.CellOf(here), grid.CellOf(grid.Local(goal->transform.WorldPosition())));
    // If every corner is already within tolerance, or the path is empty, he aims straight at the
    // goal.
    glm::vec2 aim = grid.Local(goal->transform.WorldPosition());
    for (const RoomGrid::Cell& corner : Corners(path)) {
        const glm::vec2 d = RoomGrid::Centre(corner) - here;
        if (std::abs(d.x) > kTolerance || std::abs(d.y) > kTolerance) {
            aim = RoomGrid::Centre(corner);
            break;
        }
    }
    // No progress for a while: a press in a random way, as anyone would.
    stillFor = glm::length(here - lastPlace) < 0.05f ? stillFor + 1 : 0;
    lastPlace = here;
    if (stillFor >= 4) {
        static const int keys[] = {GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_UP, GLFW_KEY_DOWN};
        Press(keys[std::uniform_int_distribution<int>(0, 3)(random)], Uniform(0.1, 0.5));
        ++result.jiggles;
        stillFor = 0;
        return true;
    }
    const glm::vec2 d = aim - here;
    // The longer way first, unless it is already close enough.
    const bool alongX = std::abs(d.x) >= std::abs(d.y) ? std::abs(d.x) > 0.1f : std::abs(d.y) <= 0.1f;
    const float distance = alongX ? std::abs(d.x) : std::abs(d.y);
    const int key = alongX ? (d.x > 0 ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT) : (d.y > 0 ? GLFW_KEY_UP : GLFW_KEY_DOWN);
    const double judged = Uniform(0.6, 1.4) * distance / kSpeed;
    Press(key, std::clamp(judged, 0.1, 0.5));
    return true;
}

void Newcomer::Press(int key, double seconds)
{
    // Down a little after this frame, up `seconds` later, then a moment to
    // see what happened before the next decision.
    const double down = input.now + Uniform(0.0, input.frameTime);
    input.KeyDownAtTime(down, key);
    input.KeyUpAtTime(down + seconds, key);
    Wait(down + seconds + Uniform(0.15, 0.35) - input.now);
}

void Newcomer::Wait(double seconds)
{
    const double until = input.now + seconds;
    while (input.now < until) {
        // Getting fewer frames than asked means the loop has stopped, so the wait ends and Play's
        // own checks decide what comes next.
        if (input.RunFrames(1) != 1)
            return;
        Watch();
        // An end screen ends the waiting: he sees it at once.
        if (IsWindowOpen("WinScreenWindow") || IsWindowOpen("LoseScreenWindow"))
            return;
    }
}
