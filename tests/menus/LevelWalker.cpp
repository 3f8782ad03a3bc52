/*
 * Reads the level's state by entity and window names: the active modules, the open tool and hint
 * windows, and whether the game window is following the hunter. `Walker` plans a path over the
 * grid read from the target's room and steers the hunter along it with arrow keys held through
 * scripted input. Because a key takes effect with a delay, each step predicts the hunter's next
 * position from the key chosen two steps earlier.
 */
#include "LevelWalker.h"

#include <cmath>

#include <GLFW/glfw3.h>

#include "MenuTestSupport.h"
#include "ecs/Entity.h"
#include "game/PlayerView.h"
#include "game/PopUpManager.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"

Entity* Player() { return FindEntity("PlayerCharacter"); }
glm::vec3 PlayerAt() { return Player()->transform.WorldPosition(); }

Entity* InModule(int n, const char* name)
{
    // Returns null when that module's root is absent.
    Entity* root = FindEntity("Module" + std::to_string(n));
    return root ? FindEntityInChildren(name, root) : nullptr;
}

std::string ActiveModules()
{
    std::string out;
    // Digits are appended in order, so one active module gives "2" and two would give "12".
    for (int n = 1; n <= 3; ++n)
        if (Entity* root = FindEntity("Module" + std::to_string(n)); root && root->IsActive())
            out += std::to_string(n);
    return out;
}

std::string OpenTools()
{
    std::string out;
    for (const char* name : {"EMFWindow", "EMPWindow", "InventoryWindow"})
        if (IsWindowOpen(name))
            out += (out.empty() ? "" : " ") + std::string(name).substr(0, std::string(name).size() - 6);
    return out;
}

std::set<std::string> OpenHints()
{
    std::set<std::string> out;
    for (int n = 1; n <= 3; ++n)
        if (PopUpManager* manager = GetPopUpManager(n))
            for (Entity* window : manager->windows)
                if (IsWindowOpen(window->name))
                    out.insert(window->name);
    return out;
}

bool GameWindowFollows(const Entity* target)
{
    const GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    // A follow action counts whether it targets the hunter himself or the room around his
    // position.
    const Entity* room = target ? RoomAround(target->transform.WorldPosition()) : nullptr;
    for (const auto& action : ActionList())
        if (auto* follow = dynamic_cast<const WindowFollowAction*>(action.get()))
            if (follow->window == game && (follow->target == target || (room && follow->target == room)))
                return true;
    return false;
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance) { return glm::length(a - b) <= tolerance; }

std::string Walker::WalkTo(Entity* target, int maxFrames)
{
    // The grid is read from the target's parent room, so a target without a parent cannot be
    // walked to.
    if (!target || !target->parent)
        return "no target";
    if (!grid.Read(target->parent))
        return "the target is not in a room: " + target->parent->name;
    std::vector<Cell> path =
        grid.Path(grid.CellOf(Local(PlayerAt())), grid.CellOf(Local(target->transform.WorldPosition())));
    if (path.empty())
        return "no path to " + target->name;
    // `path[0]` is the hunter's own cell, so steering starts at the second cell.
    size_t next = 1;
    glm::vec3 last = PlayerAt();
    for (int frame = 0; frame < maxFrames; ++frame) {
        const glm::vec3 now = PlayerAt();
        // A jump of more than one unit within a frame is a door or exit moving him, not walking.
        if (glm::length(glm::vec2(now - last)) > 1.0f) {
            Release();
            return "moved";
        }
        last = now;
        if (stopWhen && stopWhen()) {
            Release();
            return "stopped";
        }
        if (next >= path.size()) {
            Release();
            input.RunFrames(2);
            return "reached";
        }
        const glm::vec2 predicted = Local(now) + Velocity() * static_cast<float>(kLevelFrame);
        const glm::vec2 d = Centre(path[next]) - predicted;
        // Tolerance of half a frame's walk; at a speed of 5 it is about 0.042 units.
        const float half = 0.5f * speed * static_cast<float>(kLevelFrame);
        int key = 0;
        // The x axis is closed first, then y. Within tolerance on both, the cell counts as reached
        // and key 0 lifts every arrow for that frame.
        if (std::abs(d.x) > half)
            key = d.x > 0 ? GLFW_KEY_RIGHT : GLFW_KEY_LEFT;
        else if (std::abs(d.y) > half)
            key = d.y > 0 ? GLFW_KEY_UP : GLFW_KEY_DOWN;
        else
            ++next;
        Hold(key);
        input.RunFrames(1);
    }
    Release();
    return "stuck near " + std::to_string(PlayerAt().x) + ", " + std::to_string(PlayerAt().y);
}

glm::vec2 Walker::Local(glm::vec3 world) const { return grid.Local(world); }

// The move of the coming frame: a key down through one polling interval moves
// him in the frame after next, so it is the key chosen the step before last.
glm::vec2 Walker::Velocity() const
{
    switch (keyBeforeLast) {
    case GLFW_KEY_RIGHT: return {speed, 0.0f};
    case GLFW_KEY_LEFT: return {-speed, 0.0f};
    case GLFW_KEY_UP: return {0.0f, speed};
    case GLFW_KEY_DOWN: return {0.0f, -speed};
    default: return glm::vec2(0.0f);
    }
}

void Walker::Hold(int key)
{
    // Keeps the last two choices because `Velocity` needs the key chosen the step before last.
    keyBeforeLast = lastKey;
    lastKey = key;
    // Runs at the current frame, before the next frame is stepped. It lifts every other arrow
    // still down and presses the chosen key only if it is not already held.
    input.At(input.frame, [this, key] {
        for (int k : {GLFW_KEY_RIGHT, GLFW_KEY_LEFT, GLFW_KEY_UP, GLFW_KEY_DOWN})
            if (k != key && held.count(k)) {
                input.KeyUp(k);
                held.erase(k);
            }
        if (key && !held.count(key)) {
            input.KeyDown(key);
            held.insert(key);
        }
    });
}

void Walker::Release()
{
    // Lifts all arrows and runs one frame so the release is polled.
    Hold(0);
    input.RunFrames(1);
}
