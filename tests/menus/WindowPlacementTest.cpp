// The windows stay usable on a 16:9 screen of 1280 x 720, through the real
// frame loop on the shipped scene: after Space with the hunter at each edge
// of every room of the three modules (the game window dragged away first),
// after every door and after Restart on each end screen, every open window
// lies wholly on the screen and the hunter is inside the game window's view;
// the tool windows a module opens leave the game window's start place clear;
// and the inventory window shows nothing of the level in any room. The same
// holds on screens of other shapes.
#include <algorithm>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "RoomGrid.h"
#include "ecs/Entity.h"
#include "game/NextLevelColliderComponent.h"
#include "game/PlayerView.h"
#include "game/WinWindowComponent.h"
#include "menus/EndScreens.h"
#include "menus/MenuActions.h"
#include "physics/TilemapColliderComponent.h"
#include "render/Framebuffer.h"
#include "support/GlContext.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

constexpr int kGlide = 70; // a glide takes a second

GameWindow* Named(const char* name) { return GameWindowManager::Get().FindWindow(name); }

// The rooms of module n, in the order the doors lead through them.
std::vector<Entity*> RoomsOf(int module)
{
    std::vector<Entity*> rooms;
    for (Entity* child : FindEntity("Module" + std::to_string(module))->children)
        if (HasComponent<TilemapColliderComponent>(child))
            rooms.push_back(child);
    return rooms;
}

Entity* DoorOf(Entity* room)
{
    for (Entity* child : room->children)
        if (HasComponent<NextLevelColliderComponent>(child))
            return child;
    return nullptr;
}

// The floor cells furthest west, east, south and north in the room.
std::vector<glm::vec3> EdgePlaces(Entity* room)
{
    RoomGrid grid;
    EXPECT_TRUE(grid.Read(room));
    std::vector<glm::vec2> cells;
    for (long x = -40; x <= 40; ++x)
        for (long y = -30; y <= 30; ++y)
            if (grid.IsFloor({x, y}))
                cells.push_back(RoomGrid::Centre({x, y}));
    EXPECT_FALSE(cells.empty());
    auto by = [&](auto better) { return *std::min_element(cells.begin(), cells.end(), better); };
    const std::vector<glm::vec2> edges = {
        by([](glm::vec2 a, glm::vec2 b) { return a.x < b.x; }), by([](glm::vec2 a, glm::vec2 b) { return a.x > b.x; }),
        by([](glm::vec2 a, glm::vec2 b) { return a.y < b.y; }), by([](glm::vec2 a, glm::vec2 b) { return a.y > b.y; })};
    std::vector<glm::vec3> places;
    for (glm::vec2 e : edges)
        places.push_back(grid.World(e) + glm::vec3(0.0f, 0.0f, PlayerAt().z));
    return places;
}

class WindowPlacementTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (IsSkipped())
            return;
        SetScreenSizeOverride({1280, 720});
    }
    void TearDown() override
    {
        SetScreenSizeOverride({0, 0});
        MenuTest::TearDown();
    }

    // What the buttons run (the cursor's pixels are the small test screen's,
    // not those of the 1280 x 720 the windows are laid out for).
    void Start()
    {
        LoadShippedScene();
        ASSERT_EQ(input.RunFrames(1), 1);
        StartGame();
        ASSERT_EQ(input.RunFrames(5), 5);
    }

    void Jump(int module)
    {
        PressAt(input, input.frame, GLFW_KEY_0 + module);
        ASSERT_EQ(input.RunFrames(kGlide), kGlide);
    }

    // Every open window wholly on the screen, the hunter in the game window's view.
    static void ExpectUsable(const std::string& when)
    {
        SCOPED_TRACE(when);
        GameWindowManager& manager = GameWindowManager::Get();
        for (GameWindow* window : manager.windows) {
            if (!window->isOpen)
                continue;
            const auto [low, high] = manager.FrameCorners(*window, window->position);
            EXPECT_TRUE(low.x >= -1.0001f && low.y >= -1.0001f && high.x <= 1.0001f && high.y <= 1.0001f)
                << window->name << " leaves the screen: " << low.x << ", " << low.y << " .. " << high.x << ", "
                << high.y;
        }
        const GameWindow* game = Named("GameWindow");
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->isOpen);
        EXPECT_TRUE(InWindowView(*game, PlayerAt())) << "the hunter at " << PlayerAt().x << ", " << PlayerAt().y;
    }

    // The tool windows open now leave the game window's start place clear.
    static void ExpectToolsClearOfTheGameWindow(int module)
    {
        GameWindowManager& manager = GameWindowManager::Get();
        const GameWindow* game = Named("GameWindow");
        const auto [gl, gh] = manager.FrameCorners(*game, game->startPosition);
        for (const char* name : {"EMFWindow", "EMPWindow", "InventoryWindow"}) {
            const GameWindow* tool = Named(name);
            if (!tool->isOpen)
                continue;
            const auto [tl, th] = manager.FrameCorners(*tool, tool->position);
            const bool apart = th.x <= gl.x || gh.x <= tl.x || th.y <= gl.y || gh.y <= tl.y;
            EXPECT_TRUE(apart) << name << " covers the game window in module " << module;
        }
    }

    // No tool window and no hint, at the place it opens at, covers the game
    // window's start place (a pick-up opens its tool there, a hint pops up
    // there), and each such place is wholly on the screen.
    static void ExpectStartPlacesClearOfTheGameWindow()
    {
        GameWindowManager& manager = GameWindowManager::Get();
        const GameWindow* game = Named("GameWindow");
        const auto [gl, gh] = manager.FrameCorners(*game, game->startPosition);
        int hints = 0;
        for (const GameWindow* window : manager.windows) {
            const bool tool = window->name == "EMFWindow" || window->name == "EMPWindow" ||
                              window->name == "InventoryWindow";
            const bool hint = window->name.rfind("Hint_", 0) == 0;
            if (!tool && !hint)
                continue;
            hints += hint;
            const glm::vec2 opensAt = manager.KeepOnScreen(*window, window->startPosition);
            const auto [low, high] = manager.FrameCorners(*window, opensAt);
            const bool apart = high.x <= gl.x || gh.x <= low.x || high.y <= gl.y || gh.y <= low.y;
            EXPECT_TRUE(apart) << window->name << " covers the game window's start place";
            EXPECT_TRUE(low.x >= -1.0001f && low.y >= -1.0001f && high.x <= 1.0001f && high.y <= 1.0001f)
                << window->name << " opens off the screen";
        }
        EXPECT_GE(hints, 10);
    }

    ScriptedInput input{kLevelFrame};
};

// The screens players have, landscape and portrait: in every module every
// open window lies on the screen, the hunter is in the game window's view
// and nothing a module opens covers the game window's start place; its
// content is a whole number of pixels a texel, the largest the layout allows.
struct Screen {
    glm::ivec2 size;
    int texel;
};

class WindowPlacementOnScreenTest : public WindowPlacementTest, public testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        WindowPlacementTest::SetUp();
        if (!IsSkipped())
            SetScreenSizeOverride(GetParam().size);
    }
};

TEST_P(WindowPlacementOnScreenTest, EveryModuleKeepsTheWindowsOnTheScreenAndTheGameWindowClear)
{
    Start();
    const GameWindow* game = Named("GameWindow");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->pixelSize, glm::ivec2(328, 200) * GetParam().texel);
    for (int module = 1; module <= 3; ++module) {
        Jump(module);
        ExpectUsable("module " + std::to_string(module) + " entered");
        ExpectToolsClearOfTheGameWindow(module);
        ExpectStartPlacesClearOfTheGameWindow();
        // Each module starts in the room shown under the start place.
        GameWindow* moved = Named("GameWindow");
        const glm::vec2 now = moved->position;
        moved->position = moved->startPosition;
        GameWindowManager::Get().FollowWindowCamera(*moved);
        EXPECT_TRUE(InWindowView(*moved, PlayerAt())) << "module " << module << ": the hunter at the start place";
        moved->position = now;
        GameWindowManager::Get().FollowWindowCamera(*moved);
    }
}

// 16:9 keeps the look the scene was drawn for; 4:3 is too short for the tool
// column beside a game window at 2 pixels a texel.
INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacementOnScreenTest,
                         testing::Values(Screen{{1280, 720}, 2}, Screen{{1920, 1080}, 3}, Screen{{1024, 768}, 1},
                                         Screen{{1280, 800}, 2}, Screen{{2560, 1080}, 3}, Screen{{1080, 1920}, 2}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

TEST_F(WindowPlacementTest, SpaceFromEveryEdgeAndEveryDoorLeavesTheHunterInView)
{
    Start();
    for (int module = 1; module <= 3; ++module) {
        Jump(module);
        ExpectUsable("module " + std::to_string(module) + " entered");
        ExpectToolsClearOfTheGameWindow(module);
        const std::vector<Entity*> rooms = RoomsOf(module);
        for (size_t r = 0; r < rooms.size(); ++r) {
            const std::string where = "module " + std::to_string(module) + ", " + rooms[r]->name;
            const std::vector<glm::vec3> edges = EdgePlaces(rooms[r]);
            const glm::vec2 corners[] = {{-0.9f, 0.9f}, {0.9f, 0.9f}, {0.9f, -0.9f}, {-0.9f, -0.9f}};
            for (size_t e = 0; e < edges.size(); ++e) {
                Player()->transform.SetWorldPosition(edges[e]);
                // Dragged far away, as a player may, then Space.
                Named("GameWindow")->position = corners[e];
                PressAt(input, input.frame, GLFW_KEY_SPACE);
                ASSERT_EQ(input.RunFrames(kGlide), kGlide);
                ExpectUsable(where + ", Space at edge " + std::to_string(e));
            }
            if (Entity* door = DoorOf(rooms[r])) {
                Player()->transform.SetWorldPosition(door->transform.WorldPosition());
                ASSERT_EQ(input.RunFrames(kGlide), kGlide);
                ExpectUsable(where + ", through its door");
            }
        }
    }
}

TEST_F(WindowPlacementTest, RestartOnEitherEndScreenLeavesTheHunterInView)
{
    Start();
    // Lost in module 2, the game window dragged away before.
    Jump(2);
    Named("GameWindow")->position = {0.8f, 0.8f};
    ShowFirstLoseScreen();
    ASSERT_EQ(input.RunFrames(2), 2);
    RetryModule(); // the lose screen's Restart
    ASSERT_EQ(input.RunFrames(kGlide), kGlide);
    EXPECT_EQ(ActiveModules(), "2");
    ExpectUsable("Restart on the lose screen");

    // Won at the goal of module 3, far from module 1's spawn point.
    Jump(3);
    for (Entity* room : RoomsOf(3))
        if (Entity* door = DoorOf(room)) {
            Player()->transform.SetWorldPosition(door->transform.WorldPosition());
            ASSERT_EQ(input.RunFrames(kGlide), kGlide);
        }
    Entity* goal = InModule(3, "Goal");
    ASSERT_NE(goal, nullptr);
    Named("GameWindow")->position = {0.8f, -0.8f};
    Player()->transform.SetWorldPosition(goal->transform.WorldPosition());
    ASSERT_EQ(input.RunFrames(3), 3);
    ASSERT_TRUE(IsWindowOpen("WinScreenWindow"));
    RestartFromModule1(); // the win screen's Restart
    ASSERT_EQ(input.RunFrames(kGlide), kGlide);
    EXPECT_EQ(ActiveModules(), "1");
    ExpectUsable("Restart on the win screen");
}

TEST_F(WindowPlacementTest, TheInventoryShowsNoLevelInAnyRoomOfModuleThree)
{
    Start();
    Jump(3);
    GameWindow* inventory = Named("InventoryWindow");
    ASSERT_TRUE(inventory->isOpen);
    auto image = [&] {
        const Framebuffer* drawn = GameWindowManager::Get().RenderWindowContent(*inventory);
        return ReadPixels(drawn->id, 0, 0, inventory->pixelSize.x, inventory->pixelSize.y);
    };
    const std::vector<Entity*> rooms = RoomsOf(3);
    for (size_t r = 0; r < rooms.size(); ++r) {
        SCOPED_TRACE(rooms[r]->name);
        // The same picture with the level switched off: nothing of it was in view.
        const std::vector<uint8_t> shown = image();
        Entity* module = FindEntity("Module3");
        module->SetActive(false);
        const std::vector<uint8_t> withoutLevel = image();
        module->SetActive(true);
        EXPECT_TRUE(shown == withoutLevel);
        if (r + 1 < rooms.size()) {
            Player()->transform.SetWorldPosition(DoorOf(rooms[r])->transform.WorldPosition());
            ASSERT_EQ(input.RunFrames(kGlide), kGlide);
        }
    }
}

} // namespace
