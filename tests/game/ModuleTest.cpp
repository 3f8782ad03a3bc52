// Modules: the reset that enters a module, the exits between modules and the
// doors between rooms, and the slots that name the module managers.
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/CharacterControllerComponent.h"
#include "game/ModuleManagerComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/NextModuleColliderComponent.h"
#include "game/PopUpManager.h"
#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "support/LogCapture.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/WindowFollowAction.h"

using namespace gametest;

namespace {

class ModuleTest : public GameSceneTest {
protected:
    // Module n: root "Module<n>" with its manager, spawn point "Spawn<n>" at
    // (100n, 5), pop-up manager with window "Hint<n>" opened by a trigger at
    // (100n, -5), and an exit at (100n + 5, 0) to the module `exitTo`.
    static std::string Module(int n, bool active, int exitTo)
    {
        // Each module gets its own ReferenceID block: root at base, spawn base+1, pop-up group
        // base+2, hint trigger base+3, exit base+4, window base+10; module 2 uses 200 to 210.
        const int base = n * 100;
        const float x = 100.0f * n;
        // Indexed by n, with an empty entry at 0, so only modules 1 to 3 have a pop-up manager
        // name.
        const char* managers[] = {"", "TutorialWindowResourcesComponent", "Mod2WindowResourcesComponent",
                                  "Mod3WindowResourcesComponent"};
        const std::string name = std::to_string(n);
        const std::string popups =
            Group(base + 2, "Popups" + name, std::string(R"({"componentName": ")") + managers[n] + "\"}",
                  WindowEntity(base + 10, "Hint" + name, false));
        // The hint trigger opens the window by its ReferenceID base+10, which is created closed
        // inside the pop-up group.
        const std::string hintTrigger =
            Trigger(base + 3, "HintTrigger" + name, x, -5,
                    R"({"componentName": "PopUpColliderComponent", "windowReferenceID": )" + std::to_string(base + 10) +
                        "}");
        // Modules are named by root entity name, "Module<n>", for both the current and the next
        // module.
        const std::string exit = Trigger(base + 4, "Exit" + name, x + 5, 0,
                                         R"({"componentName": "NextModuleColliderComponent", "currentModuleName": "Module)" +
                                             name + R"(", "nextModuleName": "Module)" + std::to_string(exitTo) +
                                             R"(", "audioClip": "RoomWhoosh"})");
        // The manager's component name is built as "Module<n>ManagerComponent", its spawn point is
        // base+1, and only the root carries the `active` flag.
        return Group(base, "Module" + name,
                     R"({"componentName": "Module)" + name + R"(ManagerComponent", "playerSpawnPositionReferenceID": )" +
                         std::to_string(base + 1) + "}",
                     Point(base + 1, "Spawn" + name, x, 5) + ", " + popups + ", " + hintTrigger + ", " + exit, active);
    }
    // By default the exits run 1 to 2, 2 to 3 and 3 to 3, and only module 1 starts active.
    static std::string Scene(bool toolsOpen, int exit1 = 2, int exit2 = 3, int exit3 = 3)
    {
        return StandardWindows(toolsOpen) + ", " + Player(1, 0, 0) + ", " + Module(1, true, exit1) + ", " +
               Module(2, false, exit2) + ", " + Module(3, false, exit3);
    }
    static CharacterControllerComponent* Controller()
    {
        return GetComponent<CharacterControllerComponent>(FindEntity("PlayerCharacter"));
    }
    static bool Active(const char* name) { return FindEntity(name)->IsActive(); }
    // The follow actions on the list that move `window` after `target`.
    static int FollowActions(const GameWindow* window, const Entity* target)
    {
        int count = 0;
        for (const auto& action : ActionList())
            if (auto* follow = dynamic_cast<WindowFollowAction*>(action.get()))
                count += follow->window == window && follow->target == target;
        return count;
    }
};

TEST_F(ModuleTest, EachModulesResetOpensTheToolWindowsItAllows)
{
    struct Case {
        int module;
        bool emf, emp, inventory;
    };
    // Module 1 opens no tool window, module 2 only the EMF detector, and module 3 all three.
    const Case cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, true}};
    for (const Case& c : cases)
        for (bool toolsOpenBefore : {false, true}) {
            SCOPED_TRACE("module " + std::to_string(c.module) + (toolsOpenBefore ? ", tools open" : ", tools closed"));
            ClearScene();
            Build(Scene(toolsOpenBefore));
            Entity* root = FindEntity("Module" + std::to_string(c.module));
            // The root is moved off the origin first, so the check below shows that the reset
            // returns it to the origin.
            root->transform.SetWorldPosition({3, -4, 0});
            ResetEntity(root);
            EXPECT_EQ(IsOpen("EMFWindow"), c.emf);
            EXPECT_EQ(IsOpen("EMPWindow"), c.emp);
            EXPECT_EQ(IsOpen("InventoryWindow"), c.inventory);
            EXPECT_EQ(root->transform.WorldPosition(), glm::vec3(0.0f)) << "the grid back at the origin";
            EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(100.0f * c.module, 5, 0)) << "on the spawn point";
        }
}

TEST_F(ModuleTest, EnteringModuleTwoThroughItsColliderOpensOnlyTheDetector)
{
    Build(Scene(true));
    Step();
    // Set to a nonzero value so the check below shows that entering a module resets it to 0.
    Controller()->hitCount = 4;
    // Cleared so that only actions queued by the module change are counted.
    ActionList().clear();

    // Module 1's exit trigger is at (105, 0).
    WalkTo(105, 0);
    EXPECT_FALSE(Active("Module1"));
    EXPECT_TRUE(Active("Module2"));
    EXPECT_TRUE(IsOpen("EMFWindow"));
    EXPECT_FALSE(IsOpen("EMPWindow"));
    EXPECT_FALSE(IsOpen("InventoryWindow"));
    EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(200, 5, 0));
    EXPECT_EQ(Controller()->hitCount, 0);
    // Exactly one action makes the game window follow the player.
    EXPECT_EQ(FollowActions(Window("GameWindow"), FindEntity("PlayerCharacter")), 1);

    // On to module 3: everything opens.
    WalkTo(205, 0);
    EXPECT_FALSE(Active("Module2"));
    EXPECT_TRUE(Active("Module3"));
    EXPECT_TRUE(IsOpen("EMFWindow") && IsOpen("EMPWindow") && IsOpen("InventoryWindow"));
}

TEST_F(ModuleTest, ResettingModuleOneClosesEveryPopUpOfEveryModule)
{
    Build(Scene(false));
    // Modules 2 and 3 are activated by hand so their hint triggers can be reached by walking.
    for (const char* name : {"Module2", "Module3"})
        FindEntity(name)->SetActive(true);
    Step();
    // Each module's hint trigger sits at (100n, -5).
    for (float x : {100.0f, 200.0f, 300.0f})
        WalkTo(x, -5);
    ASSERT_TRUE(IsOpen("Hint1") && IsOpen("Hint2") && IsOpen("Hint3"));

    // Resetting module 1 alone is enough to close the hints of all three modules.
    GetModuleManager(1)->Reset();
    EXPECT_FALSE(IsOpen("Hint1"));
    EXPECT_FALSE(IsOpen("Hint2"));
    EXPECT_FALSE(IsOpen("Hint3"));
}

TEST_F(ModuleTest, PopUpsOfModuleTwoCloseWhenThePlayerEntersModuleThree)
{
    Build(Scene(false));
    Step();
    WalkTo(105, 0);
    // Module 2's hint trigger is at (200, -5).
    WalkTo(200, -5);
    ASSERT_TRUE(IsOpen("Hint2"));
    WalkTo(205, 0);
    EXPECT_TRUE(Active("Module3"));
    EXPECT_FALSE(IsOpen("Hint2"));
}

TEST_F(ModuleTest, AModuleColliderNamingTheCurrentModuleResetsItInPlace)
{
    // With exit1 = 1, module 1's exit names module 1 as its next module.
    Build(Scene(false, 1));
    Step();
    WalkTo(100, -5);
    ASSERT_TRUE(IsOpen("Hint1"));
    Controller()->hitCount = 2;

    WalkTo(105, 0);
    EXPECT_TRUE(Active("Module1"));
    EXPECT_FALSE(Active("Module2"));
    EXPECT_FALSE(IsOpen("Hint1"));
    EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(100, 5, 0));
    EXPECT_EQ(Controller()->hitCount, 0);
    // Its hint is armed again.
    WalkTo(100, -5);
    EXPECT_TRUE(IsOpen("Hint1"));
}

TEST_F(ModuleTest, ALevelColliderMovesThePlayerAndTheGridAndTheWindowFollows)
{
    const std::string door = Trigger(50, "Door", 4, 0, R"({"componentName": "NextLevelColliderComponent",
        "moduleName": "Grid", "newPlayerPosition": {"x": 20, "y": 1, "z": 0.5},
        "newGridPosition": {"x": -7, "y": 2, "z": 0}, "audioClip": "RoomWhoosh"},
        {"componentName": "AudioComponent", "filename": "Hit_04"})");
    // The "Grid" group has no component of its own; the door's moduleName finds it by name.
    Build(StandardWindows(false) + ", " + Player(1, 0, 0) + ", " + Group(40, "Grid", "", door));
    Step();
    ActionList().clear();

    WalkTo(4, 0);
    Entity* player = FindEntity("PlayerCharacter");
    EXPECT_EQ(player->transform.WorldPosition(), glm::vec3(20, 1, 0.5f));
    EXPECT_EQ(WorldPosition("Grid"), glm::vec3(-7, 2, 0));
    EXPECT_EQ(FollowActions(Window("GameWindow"), player), 1);
    EXPECT_EQ(Controller()->respawnPosition, glm::vec3(20, 1, 0.5f)) << "the respawn point follows";
    AudioComponent* voice = GetComponent<AudioComponent>(FindEntity("Door"));
    ASSERT_NE(voice->sound, nullptr);
    // The door's audioClip replaced the AudioComponent's initial "Hit_04" sound.
    EXPECT_EQ(voice->sound->name, "RoomWhoosh");
}

TEST_F(ModuleTest, DoorsAndExitsIgnoreEverythingButThePlayer)
{
    // A body with physics and a collider placed on module 1's exit and on the door; it must
    // trigger neither.
    const std::string wanderer = R"({"ReferenceID": 2, "EntityName": "Wanderer",
        "Transform": {"position": {"x": 105, "y": 0, "z": 0}},
        "Components": [{"componentName": "PhysicsComponent"}, {"componentName": "ColliderComponent"}]})";
    const std::string door = Trigger(50, "Door", 105, 0, R"({"componentName": "NextLevelColliderComponent",
        "moduleName": "Module1", "newPlayerPosition": {"x": 20, "y": 1, "z": 0}})");
    Build(Scene(false) + ", " + wanderer + ", " + door);
    Step();
    // Two frames are stepped, so any contact would have had a frame to register.
    Step();
    EXPECT_TRUE(Active("Module1"));
    EXPECT_FALSE(Active("Module2"));
    EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(0.0f));
    EXPECT_EQ(WorldPosition("Module1"), glm::vec3(0.0f));
    EXPECT_TRUE(ActionList().empty());
}

TEST_F(ModuleTest, NamesThatFindNothingAreSkippedSilently)
{
    const std::string door = Trigger(50, "Door", 4, 0, R"({"componentName": "NextLevelColliderComponent",
        "moduleName": "Nowhere", "newPlayerPosition": {"x": 20, "y": 1, "z": 0}, "audioClip": "NoSuchSound"},
        {"componentName": "AudioComponent", "filename": "Hit_04"})");
    const std::string exit = Trigger(51, "Exit", -4, 0, R"({"componentName": "NextModuleColliderComponent",
        "currentModuleName": "Gone", "nextModuleName": "AlsoGone"})");
    // A module manager with no spawn point reference.
    const std::string spawnless = Group(60, "Module1", R"({"componentName": "Module1ManagerComponent"})", "");
    Build(StandardWindows(true) + ", " + Player(1, 0, 0) + ", " + door + ", " + exit + ", " + spawnless);
    Step();
    // Started after the build, so only the walking and the reset are checked for warnings.
    LogCapture log;
    WalkTo(4, 0);
    EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(20, 1, 0));
    // "NoSuchSound" finds nothing, so the door keeps "Hit_04".
    EXPECT_EQ(GetComponent<AudioComponent>(FindEntity("Door"))->sound->name, "Hit_04") << "kept its sound";
    WalkTo(-4, 0);
    GetModuleManager(1)->Reset();
    EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(-4, 0, 0)) << "no spawn point: the player stays";
    // The scene opened the tool windows, and module 1's reset closes the EMF window.
    EXPECT_FALSE(IsOpen("EMFWindow"));
    // Only the inventory speaks up: the scene has no battery parts, which the
    // module reset reports once each.
    for (const LoggedLine& line : log.Lines())
        if (line.message.rfind("The scene has no ", 0) != 0)
            EXPECT_LT(line.level, LOG_LEVEL_WARNING) << line.message;
}

TEST_F(ModuleTest, ModuleSlotsNameTheLiveManagersAcrossARestart)
{
    BuildFromFile(Scene(false));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(GetModuleManager(n)->entity, FindEntity("Module" + std::to_string(n))) << n;

    ClearScene();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(GetModuleManager(n), nullptr) << n;
    EnterModule(2); // no manager: nothing happens

    // Reloaded twice, so the slots must name the managers of the latest load, not those of the
    // first reload.
    ASSERT_TRUE(ReloadScene(scenePath));
    ASSERT_TRUE(ReloadScene(scenePath));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(GetModuleManager(n)->entity, FindEntity("Module" + std::to_string(n))) << n;
    Controller()->hitCount = 5;
    EnterModule(3);
    EXPECT_FALSE(Active("Module1"));
    EXPECT_FALSE(Active("Module2"));
    EXPECT_TRUE(Active("Module3"));
    EXPECT_EQ(WorldPosition("PlayerCharacter"), glm::vec3(300, 5, 0));
    EXPECT_EQ(Controller()->hitCount, 0);
    EXPECT_TRUE(IsOpen("InventoryWindow"));
}

TEST_F(ModuleTest, TheGameplayComponentsWriteTheKeysTheyRead)
{
    Build(Scene(false));
    LogCapture log;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string name = std::to_string(n);
        nlohmann::json manager;
        // The manager writes exactly its name, enabled and the spawn point's ReferenceID, and no
        // other key.
        GetModuleManager(n)->to_json(manager);
        EXPECT_EQ(manager, (nlohmann::json{{"componentName", "Module" + name + "ManagerComponent"},
                                           {"enabled", true},
                                           {"playerSpawnPositionReferenceID", FindEntity("Spawn" + name)->ReferenceID}}));
        nlohmann::json exit;
        GetComponent<NextModuleColliderComponent>(FindEntity("Exit" + name))->to_json(exit);
        EXPECT_EQ(exit, (nlohmann::json{{"componentName", "NextModuleColliderComponent"},
                                        {"enabled", true},
                                        {"currentModuleName", "Module" + name},
                                        {"nextModuleName", "Module" + std::to_string(std::min(n + 1, 3))},
                                        {"audioClip", "RoomWhoosh"}}));
    }
    // Uses non-default values, enabled false and isWin true, so the round trip shows that
    // from_json reads every key to_json writes.
    const nlohmann::json door = nlohmann::json::parse(R"({"componentName": "NextLevelColliderComponent",
        "enabled": false, "moduleName": "Module2", "newPlayerPosition": {"x": 1.5, "y": -2, "z": 0},
        "newGridPosition": {"x": 20, "y": 0, "z": 0}, "audioClip": "RoomWhoosh", "isWin": true})");
    NextLevelColliderComponent read;
    read.from_json(door);
    nlohmann::json out;
    read.to_json(out);
    EXPECT_EQ(out, door);
    // None of the writing or reading above may log anything.
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
