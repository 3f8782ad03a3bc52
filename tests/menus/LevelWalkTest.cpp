// The shipped level in the real frame loop: from the main menu's Start the
// hunter walks on foot, with scripted keys and a fixed frame time, through
// every room of modules 1 and 2 into module 3; and the keys 1, 2 and 3 jump
// between the modules. At each step the active module, the open tool
// windows, the hunter's place and the hints shown are checked.
#include <set>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "game/ModuleManagerComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/PlayerView.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

constexpr double kFrame = kLevelFrame;
// Keys let go as a walk ends still move the hunter for two frames at 5 units a second.
constexpr float kWalkedOn = 0.35f;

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
    EXPECT_FALSE(OpenHints().count("Hint_Space")) << "the hunter is in plain view";
    // The game window dragged away from him: after a moment the hint asks
    // whether he is lost, and Space brings the window back over his room.
    GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    input.RunFrames(70); // the door's glide ends
    EXPECT_FALSE(OpenHints().count("Hint_Space"));
    game->position += glm::vec2(0.6f, 0.5f);
    input.RunFrames(40);
    EXPECT_TRUE(OpenHints().count("Hint_Space"));
    PressAt(input, input.frame, GLFW_KEY_SPACE);
    input.RunFrames(70);
    EXPECT_TRUE(InWindowView(*game, PlayerAt()));
    EXPECT_EQ(OpenTools(), "");

    // Its exit: module 2 with the detector and its hint, module 1's hints gone.
    Walk(walker, InModule(1, "ModuleExit"), "moved");
    input.RunFrames(2);
    ExpectInModule(2, "EMF", "Hint_EMF", kWalkedOn);
    EXPECT_EQ(GetComponent<CharacterControllerComponent>(Player())->hitCount, 0);

    // The G-Zapper brings the EMP unit and the inventory, and its hint.
    Walk(walker, InModule(2, "GZapperPickup"), "reached");
    EXPECT_EQ(OpenTools(), "EMF EMP Inventory");
    EXPECT_TRUE(OpenHints().count("Hint_Inventory"));
    ThroughDoor(walker, 2, "DoorToRoom_BankAisles");
    ToHint(walker, 2, "Hint_Battery");
    ThroughDoor(walker, 2, "DoorToRoom_BankVault");
    ToHint(walker, 2, "Hint_Zap");
    EXPECT_EQ(OpenTools(), "EMF EMP Inventory");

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
                          {GLFW_KEY_2, 2, "EMF", "Hint_EMF"},
                          {GLFW_KEY_1, 1, "", "Hint_Walk"},
                          {GLFW_KEY_2, 2, "EMF", "Hint_EMF"},
                          {GLFW_KEY_2, 2, "EMF", "Hint_EMF"}};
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
    input.At(input.frame, [] { Frame().restartRequested = true; });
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
