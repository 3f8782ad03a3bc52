// The shipped level in the real frame loop: from the main menu's Start the
// hunter walks on foot, with scripted keys and a fixed frame time, through
// every room of modules 1 and 2 into module 3; and the keys 1, 2 and 3 jump
// between the modules. At each step the active module, the open tool
// windows, the hunter's place and the hints shown are checked.
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "game/ModuleManagerComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/PopUpManager.h"
#include "physics/PhysicsComponent.h"
#include "physics/TilemapColliderComponent.h"
#include "render/TilemapRendererComponent.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Keys let go as a walk ends still move the hunter for two frames at 5 units a second.
constexpr float kWalkedOn = 0.35f;

Entity* Player() { return FindEntity("PlayerCharacter"); }
glm::vec3 PlayerAt() { return Player()->transform.WorldPosition(); }

// The entity `name` inside module n's subtree.
Entity* InModule(int n, const char* name)
{
    Entity* root = FindEntity("Module" + std::to_string(n));
    return root ? FindEntityInChildren(name, root) : nullptr;
}

// Which module roots are active, as "1", "2", "3" (or e.g. "" when none).
std::string ActiveModules()
{
    std::string out;
    for (int n = 1; n <= 3; ++n)
        if (Entity* root = FindEntity("Module" + std::to_string(n)); root && root->IsActive())
            out += std::to_string(n);
    return out;
}

// The tool windows open, as "EMF", "EMF EMP Inventory" and the like.
std::string OpenTools()
{
    std::string out;
    for (const char* name : {"EMFWindow", "EMPWindow", "InventoryWindow"})
        if (IsWindowOpen(name))
            out += (out.empty() ? "" : " ") + std::string(name).substr(0, std::string(name).size() - 6);
    return out;
}

// The hint windows of every module that are open now.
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

// Whether a follow action moves the game window after `target`.
bool GameWindowFollows(const Entity* target)
{
    const GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    for (const auto& action : ActionList())
        if (auto* follow = dynamic_cast<const WindowFollowAction*>(action.get()))
            if (follow->window == game && follow->target == target)
                return true;
    return false;
}

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) { return glm::length(a - b) <= tolerance; }

// Walks the hunter on foot with the arrow keys: a breadth-first path over the
// cells of the room the target stands in (floor is what the tile map draws
// and its collider does not cover), then cell by cell along it, holding the
// key towards the next cell's centre. A key is released one frame early: the
// velocity a key gives moves the hunter from the frame after next.
class Walker {
public:
    explicit Walker(ScriptedInput& input) : input(input) {}

    // Returns how the walk ended: "reached", "moved" (a door or an exit took
    // the hunter away on the way) or what went wrong.
    std::string WalkTo(Entity* target, int maxFrames = 2400)
    {
        if (!target || !target->parent)
            return "no target";
        room = target->parent;
        if (!ReadRoom())
            return "the target is not in a room: " + room->name;
        std::vector<Cell> path = Path(CellOf(Local(PlayerAt())), CellOf(Local(target->transform.WorldPosition())));
        if (path.empty())
            return "no path to " + target->name;
        size_t next = 1;
        glm::vec3 last = PlayerAt();
        for (int frame = 0; frame < maxFrames; ++frame) {
            const glm::vec3 now = PlayerAt();
            if (glm::length(glm::vec2(now - last)) > 1.0f) {
                Release();
                return "moved";
            }
            last = now;
            if (next >= path.size()) {
                Release();
                input.RunFrames(2);
                return "reached";
            }
            const glm::vec2 predicted = Local(now) + Velocity() * static_cast<float>(kFrame);
            const glm::vec2 d = Centre(path[next]) - predicted;
            const float half = 0.5f * speed * static_cast<float>(kFrame);
            int key = 0;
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
        return "stuck near " + std::to_string(now().x) + ", " + std::to_string(now().y);
    }

private:
    using Cell = std::pair<long, long>; // twice the cell centre, room-local

    glm::vec3 now() const { return PlayerAt(); }
    glm::vec2 Local(glm::vec3 world) const { return glm::vec2(world - room->transform.WorldPosition()); }
    glm::vec2 Velocity() const
    {
        PhysicsComponent* body = GetComponent<PhysicsComponent>(Player());
        return body ? body->velocity : glm::vec2(0.0f);
    }
    static glm::vec2 Centre(Cell c) { return {c.first * 0.5f, c.second * 0.5f}; }
    Cell CellOf(glm::vec2 p) const
    {
        auto snap = [](float v, float f) { return std::lround((std::floor(v - f + 0.5f) + f) * 2.0f); };
        return {snap(p.x, fraction.x), snap(p.y, fraction.y)};
    }

    bool ReadRoom()
    {
        auto* tiles = GetComponent<TilemapRendererComponent>(room);
        auto* walls = GetComponent<TilemapColliderComponent>(room);
        if (!tiles || !walls || tiles->tiles.empty())
            return false;
        const glm::vec2 first(tiles->tiles[0].position);
        fraction = first - glm::floor(first);
        floor.clear();
        for (const TileInstance& tile : tiles->tiles) {
            const glm::vec2 c(tile.position);
            bool solid = false;
            for (const glm::vec4& w : walls->tiles)
                solid = solid || (std::abs(c.x - w.x) < w.z / 2 && std::abs(c.y - w.y) < w.w / 2);
            if (!solid)
                floor.insert({std::lround(c.x * 2), std::lround(c.y * 2)});
        }
        return true;
    }

    std::vector<Cell> Path(Cell from, Cell to) const
    {
        std::map<Cell, Cell> cameFrom{{from, from}};
        std::deque<Cell> todo{from};
        while (!todo.empty()) {
            const Cell c = todo.front();
            todo.pop_front();
            if (c == to)
                break;
            for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
                const Cell n{c.first + dx, c.second + dy};
                if (floor.count(n) && !cameFrom.count(n)) {
                    cameFrom[n] = c;
                    todo.push_back(n);
                }
            }
        }
        if (!cameFrom.count(to))
            return {};
        std::vector<Cell> path{to};
        while (path.back() != from)
            path.push_back(cameFrom[path.back()]);
        return {path.rbegin(), path.rend()};
    }

    void Hold(int key)
    {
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
    void Release()
    {
        Hold(0);
        input.RunFrames(1);
    }

    ScriptedInput& input;
    Entity* room = nullptr;
    glm::vec2 fraction{0.0f};
    std::set<Cell> floor;
    std::set<int> held;
    float speed = 5.0f;
};

class LevelWalkTest : public MenuTest {
protected:
    void Start(ScriptedInput& input)
    {
        LoadShippedScene();
        ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
        ASSERT_EQ(input.RunFrames(5), 5);
    }
    // Walks to the entity and expects the walk to end as `how`.
    void Walk(Walker& walker, Entity* target, const char* how)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_EQ(walker.WalkTo(target), how) << target->name;
    }
    // Checks the state after entering module n (its first frames).
    // `slack`: how far the hunter may have walked on, keys still down, since.
    void ExpectInModule(int n, const char* tools, const char* spawnHint, float slack = 0.05f)
    {
        EXPECT_EQ(ActiveModules(), std::to_string(n));
        EXPECT_EQ(OpenTools(), tools);
        Entity* spawn = InModule(n, ("Module" + std::to_string(n) + "Spawn").c_str());
        ASSERT_NE(spawn, nullptr);
        EXPECT_TRUE(Near(PlayerAt(), spawn->transform.WorldPosition(), slack)) << "on module " << n << "'s spawn point";
        EXPECT_EQ(OpenHints(), std::set<std::string>{spawnHint});
    }
    // Walks through a door and checks where it put the hunter and the grid.
    void ThroughDoor(Walker& walker, int module, const char* door)
    {
        Entity* entity = InModule(module, door);
        ASSERT_NE(entity, nullptr) << door;
        const NextLevelColliderComponent* next = GetComponent<NextLevelColliderComponent>(entity);
        ActionList().clear();
        Walk(walker, entity, "moved");
        EXPECT_TRUE(Near(PlayerAt(), next->newPlayerPosition, 0.2f)) << door;
        EXPECT_TRUE(Near(FindEntity(next->moduleName)->transform.WorldPosition(), next->newGridPosition)) << door;
        EXPECT_EQ(GetComponent<CharacterControllerComponent>(Player())->respawnPosition, next->newPlayerPosition);
        EXPECT_TRUE(GameWindowFollows(Player())) << "the game window glides after the hunter";
        EXPECT_EQ(ActiveModules(), std::to_string(module));
    }
    // Walks onto a hint's trigger: its window opens; every hint showing is
    // one of this module's.
    void ToHint(Walker& walker, int module, const std::string& hint)
    {
        Walk(walker, InModule(module, (hint + "Trigger").c_str()), "reached");
        EXPECT_TRUE(OpenHints().count(hint)) << hint;
        for (const std::string& open : OpenHints())
            EXPECT_NE(InModule(module, open.c_str()), nullptr) << open << " shows in module " << module;
    }
};

TEST_F(LevelWalkTest, OnFootFromStartThroughModulesOneAndTwoIntoModuleThree)
{
    ScriptedInput input(kFrame);
    Start(input);
    Walker walker(input);
    ExpectInModule(1, "", "Hint_Walk");

    // Module 1, the boot sector: dragging windows, hidden ghosts, the door to the corridor.
    ToHint(walker, 1, "Hint_Drag");
    ToHint(walker, 1, "Hint_Ghosts");
    ThroughDoor(walker, 1, "DoorToRoom_BootCorridor");
    ToHint(walker, 1, "Hint_Space");
    EXPECT_EQ(OpenTools(), "");

    // Its exit: module 2 with the detector only, module 1's hints gone.
    Walk(walker, InModule(1, "ModuleExit"), "moved");
    input.RunFrames(2);
    ExpectInModule(2, "EMF", "Hint_Bank", kWalkedOn);
    EXPECT_EQ(GetComponent<CharacterControllerComponent>(Player())->hitCount, 0);

    ToHint(walker, 2, "Hint_EMF");
    ThroughDoor(walker, 2, "DoorToRoom_BankAisles");
    ToHint(walker, 2, "Hint_Inventory");
    ToHint(walker, 2, "Hint_Battery");
    ThroughDoor(walker, 2, "DoorToRoom_BankVault");
    ToHint(walker, 2, "Hint_Zap");
    EXPECT_EQ(OpenTools(), "EMF");

    Walk(walker, InModule(2, "ModuleExit"), "moved");
    input.RunFrames(2);
    ExpectInModule(3, "EMF EMP Inventory", "Hint_Core", kWalkedOn);
    EXPECT_NE(InModule(3, "Goal"), nullptr);
}

TEST_F(LevelWalkTest, KeysOneTwoThreeJumpToEachModuleWithItsWindows)
{
    ScriptedInput input(kFrame);
    Start(input);
    ExpectInModule(1, "", "Hint_Walk");

    struct Jump {
        int key, module;
        const char *tools, *hint;
    };
    const Jump jumps[] = {{GLFW_KEY_3, 3, "EMF EMP Inventory", "Hint_Core"},
                          {GLFW_KEY_2, 2, "EMF", "Hint_Bank"},
                          {GLFW_KEY_1, 1, "", "Hint_Walk"},
                          {GLFW_KEY_2, 2, "EMF", "Hint_Bank"},
                          {GLFW_KEY_2, 2, "EMF", "Hint_Bank"}};
    for (const Jump& jump : jumps) {
        SCOPED_TRACE("key for module " + std::to_string(jump.module));
        // Something to undo: every tool window open and the hunter hit.
        for (const char* name : {"EMFWindow", "EMPWindow", "InventoryWindow"})
            GameWindowManager::Get().FindWindow(name)->isOpen = true;
        GetComponent<CharacterControllerComponent>(Player())->hitCount = 3;
        PressAt(input, input.frame, jump.key);
        ASSERT_EQ(input.RunFrames(4), 4);
        ExpectInModule(jump.module, jump.tools, jump.hint);
        EXPECT_EQ(GetComponent<CharacterControllerComponent>(Player())->hitCount, 0);
    }
}

TEST_F(LevelWalkTest, AModuleSlotNamesTheReloadedSceneAfterARestart)
{
    ScriptedInput input(kFrame);
    Start(input);
    ModuleManagerComponent* before = GetModuleManager(2);
    ASSERT_NE(before, nullptr);
    input.At(input.frame, [] { restartRequested = true; });
    ASSERT_EQ(input.RunFrames(2), 2);
    ASSERT_NE(GetModuleManager(2), nullptr);
    EXPECT_EQ(GetModuleManager(2)->entity, FindEntity("Module2"));
    // The jump goes through the new slot.
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(ActiveModules(), "2");
    EXPECT_EQ(OpenTools(), "EMF");
}

} // namespace
