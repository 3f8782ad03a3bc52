// Pop-up hints: triggers that open their window once, close it after 15 s and
// re-arm on a module reset; managers that collect their module's windows and
// the slots that name them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/ModuleManagerComponent.h"
#include "game/PopUpColliderComponent.h"
#include "game/PopUpManager.h"
#include "game/PopUpWindowComponent.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowComponent.h"
#include "windows/WindowFollowAction.h"

using namespace gametest;

namespace {

class PopUpTest : public GameSceneTest {
protected:
    // Module n's root "Module<n>" (manager, spawn point at (10n - 3, 0)), its
    // pop-up manager "Popups<n>" with the window "Hint<n>", and the trigger
    // "HintTrigger<n>" at (10n, 0) that opens it.
    static std::string Module(int n, bool active, const std::string& triggerKeys = "")
    {
        const int base = n * 100;
        const std::string hint =
            WindowEntity(base + 10, "Hint" + std::to_string(n), false,
                         R"({"componentName": "PopupWindowComponent", "module": )" + std::to_string(n) + "}");
        const char* managers[] = {"", "TutorialWindowResourcesComponent", "Mod2WindowResourcesComponent",
                                  "Mod3WindowResourcesComponent"};
        const std::string popups = Group(base + 2, "Popups" + std::to_string(n),
                                         std::string(R"({"componentName": ")") + managers[n] + "\"}", hint);
        const std::string trigger =
            Trigger(base + 3, "HintTrigger" + std::to_string(n), 10.0f * n, 0.0f,
                    R"({"componentName": "PopUpColliderComponent", )" + triggerKeys + R"("windowReferenceID": )" +
                        std::to_string(base + 10) + "}");
        return Group(base, "Module" + std::to_string(n),
                     R"({"componentName": "Module)" + std::to_string(n) +
                         R"(ManagerComponent", "playerSpawnPositionReferenceID": )" + std::to_string(base + 1) + "}",
                     Point(base + 1, "Spawn" + std::to_string(n), 10.0f * n - 3, 0.0f) + ", " + popups + ", " + trigger,
                     active);
    }
    static std::string Scene(const std::string& triggerKeys = "", bool allActive = false)
    {
        return StandardWindows(false) + ", " + Player(1, -20, 0) + ", " + Module(1, true, triggerKeys) + ", " +
               Module(2, allActive, triggerKeys) + ", " + Module(3, allActive, triggerKeys);
    }
    static PopUpColliderComponent* TriggerOf(const char* name)
    {
        Entity* entity = FindEntity(name);
        return entity ? GetComponent<PopUpColliderComponent>(entity) : nullptr;
    }
};

TEST_F(PopUpTest, WalkingOverATriggerTwiceOpensItsWindowOnceAndAgainAfterAModuleReset)
{
    Build(Scene());
    Step();
    EXPECT_FALSE(IsOpen("Hint1"));

    WalkTo(10, 0);
    ASSERT_TRUE(IsOpen("Hint1"));
    EXPECT_EQ(GameWindowManager::Get().windows.front(), Window("Hint1")) << "brought to the front";

    // Closed by its close button, walked over again: it stays closed.
    Window("Hint1")->isOpen = false;
    WalkTo(5, 0);
    WalkTo(10, 0);
    EXPECT_FALSE(IsOpen("Hint1"));

    ResetEntity(FindEntity("Module1"));
    WalkTo(5, 0);
    EXPECT_FALSE(IsOpen("Hint1"));
    WalkTo(10, 0);
    EXPECT_TRUE(IsOpen("Hint1"));
}

TEST_F(PopUpTest, TheWindowClosesFifteenSecondsAfterOpeningWhateverItsTimingKeysSay)
{
    const char* keySets[] = {
        "",
        R"("timeType": 1, "triggerType": 0, "delayInTime": 2.5, )",
        R"("timeType": 2, "triggerType": 0, "delayInTime": 40, )",
        R"("timeType": -1, "triggerType": 7, "delayInTime": 0.1, )",
    };
    for (const char* keys : keySets) {
        SCOPED_TRACE(keys);
        ClearScene();
        Build(Scene(keys));
        // Quarter seconds add up exactly: the opening frame counts its own quarter.
        WalkTo(10, 0, 0.25);
        ASSERT_TRUE(IsOpen("Hint1"));
        for (int frame = 1; frame < 60; ++frame)
            Step(0.25);
        EXPECT_TRUE(IsOpen("Hint1")) << "open through 15 s";
        Step(0.25);
        EXPECT_FALSE(IsOpen("Hint1")) << "closed just after 15 s";
        EXPECT_FALSE(TriggerOf("HintTrigger1")->timing);
    }
}

// "Lost the hunter?": a trigger of the watching kind ignores being walked on
// and opens its window once the player has been out of the game window's
// view (which shows about 2.7 units either side of the origin here) for half
// a second; a moment out of view does not count, and a module reset re-arms it.
TEST_F(PopUpTest, AWatchingTriggerOpensItsWindowWhenThePlayerIsOutOfView)
{
    Build(Scene(R"("triggerType": 1, )"));
    WalkTo(1, 0, 0.25);
    Step(0.25);
    EXPECT_FALSE(IsOpen("Hint1")) << "in view";

    WalkTo(20, 0, 0.25);
    WalkTo(1, 0, 0.25);
    Step(0.25);
    EXPECT_FALSE(IsOpen("Hint1")) << "a moment out of view";

    WalkTo(10, 0, 0.25); // on the trigger's collider too
    EXPECT_FALSE(IsOpen("Hint1"));
    Step(0.25);
    EXPECT_TRUE(IsOpen("Hint1")) << "out of view for half a second";

    Window("Hint1")->isOpen = false;
    WalkTo(20, 0, 1.0);
    EXPECT_FALSE(IsOpen("Hint1")) << "once until a reset";
    ResetEntity(FindEntity("Module1"));
    // Out of view while the game window glides (a restart bringing it back):
    // no question until the glide is over.
    StartWindowFollow(Window("GameWindow"), FindEntity("PlayerCharacter"));
    WalkTo(20, 0, 0.75);
    EXPECT_FALSE(IsOpen("Hint1")) << "the window is on its way";
    WalkTo(20, 0, 0.5); // the glide ends in this step
    Step(0.25);
    EXPECT_FALSE(IsOpen("Hint1"));
    Step(0.25);
    EXPECT_TRUE(IsOpen("Hint1")) << "re-armed, half a second after the glide";
}

TEST_F(PopUpTest, AResetDuringTheFifteenSecondsClosesTheWindowAtOnce)
{
    Build(Scene());
    WalkTo(10, 0, 1.0);
    for (int second = 1; second < 10; ++second)
        Step(1.0);
    ASSERT_TRUE(IsOpen("Hint1"));

    GetModuleManager(1)->Reset();
    EXPECT_FALSE(IsOpen("Hint1"));
    ResetEntity(FindEntity("Module1"));
    EXPECT_EQ(TriggerOf("HintTrigger1")->timer, 0.0f);

    // The close still pending finds the window closed and opens nothing.
    WalkTo(0, 0, 1.0);
    for (int second = 0; second < 16; ++second)
        Step(1.0);
    EXPECT_FALSE(IsOpen("Hint1"));

    // Re-armed: a new walk-over shows the window for a full 15 s again.
    ResetEntity(FindEntity("Module1"));
    for (int second = 0; second < 10; ++second)
        Step(1.0);
    WalkTo(10, 0, 1.0);
    for (int second = 1; second < 15; ++second)
        Step(1.0);
    EXPECT_TRUE(IsOpen("Hint1")) << "15 s from this opening, not from the reset";
    Step(1.0);
    Step(1.0);
    EXPECT_FALSE(IsOpen("Hint1"));
}

TEST_F(PopUpTest, OnlyThePlayerOpensAPopUp)
{
    Build(Scene() + R"(, {"ReferenceID": 2, "EntityName": "Wanderer", "Transform": {"position": {"x": 10, "y": 0, "z": 0}},
        "Components": [{"componentName": "PhysicsComponent"}, {"componentName": "ColliderComponent"}]})");
    Step();
    Step();
    EXPECT_FALSE(IsOpen("Hint1"));
    EXPECT_FALSE(TriggerOf("HintTrigger1")->triggered);
}

TEST_F(PopUpTest, ATriggerWithoutAWindowOnlyBecomesSpent)
{
    // One names an entity without a window, one an ID nobody has.
    for (int reference : {1, 777}) {
        SCOPED_TRACE(reference);
        ClearScene();
        Build(StandardWindows(false) + ", " + Player(1, 0, 0) + ", " +
              Trigger(5, "Bare", 0, 0,
                      R"({"componentName": "PopUpColliderComponent", "windowReferenceID": )" +
                          std::to_string(reference) + "}"));
        PopUpColliderComponent* trigger = TriggerOf("Bare");
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->window, nullptr);
        Step();
        EXPECT_TRUE(trigger->triggered);
        EXPECT_TRUE(trigger->timing);
    }
}

TEST_F(PopUpTest, AManagerCollectsEveryWindowBelowItIntoItsOwnList)
{
    // Two managers for module 1; the second started last and holds the slot.
    // Each must list its own windows, nested ones included, and only those.
    const std::string nested = Group(30, "Folder", "", WindowEntity(31, "Deep", false));
    Build(StandardWindows(false) + ", " +
          Group(10, "First", R"({"componentName": "TutorialWindowResourcesComponent"})",
                WindowEntity(11, "A", false) + ", " + nested + ", " + WindowEntity(12, "B", false)) +
          ", " +
          Group(20, "Second", R"({"componentName": "TutorialWindowResourcesComponent"})",
                WindowEntity(21, "C", false)));
    PopUpManager* first = GetComponent<PopUpManager>(FindEntity("First"));
    PopUpManager* second = GetComponent<PopUpManager>(FindEntity("Second"));
    ASSERT_EQ(GetPopUpManager(1), second);
    EXPECT_TRUE(first->windows.empty()) << "nothing before the first update";

    Step();
    ASSERT_EQ(first->windows.size(), 3u);
    EXPECT_EQ(first->windows[0], FindEntity("A"));
    EXPECT_EQ(first->windows[1], FindEntity("Deep"));
    EXPECT_EQ(first->windows[2], FindEntity("B"));
    ASSERT_EQ(second->windows.size(), 1u);
    EXPECT_EQ(second->windows[0], FindEntity("C"));

    Step();
    EXPECT_EQ(first->windows.size(), 3u) << "collected once";
}

TEST_F(PopUpTest, ManagerSlotsNameTheLiveManagersAcrossARestart)
{
    BuildFromFile(Scene("", true));
    PopUpManager* before[3];
    for (int n = 1; n <= 3; ++n) {
        before[n - 1] = GetPopUpManager(n);
        ASSERT_NE(before[n - 1], nullptr) << n;
        EXPECT_EQ(before[n - 1]->entity, FindEntity("Popups" + std::to_string(n)));
        EXPECT_EQ(GetPopUpManager(n)->module, n);
    }

    ClearScene();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(GetPopUpManager(n), nullptr) << n;
    EXPECT_EQ(GetModuleManager(1), nullptr);
    CloseAllPopUps(); // nothing left to reach

    ASSERT_TRUE(ReloadScene(scenePath));
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(GetPopUpManager(n), nullptr);
        EXPECT_EQ(GetPopUpManager(n)->entity, FindEntity("Popups" + std::to_string(n)));
    }
    // The reloaded scene works through its slots: pop-ups open and a module reset closes them.
    Step();
    WalkTo(10, 0);
    WalkTo(20, 0);
    ASSERT_TRUE(IsOpen("Hint1"));
    ASSERT_TRUE(IsOpen("Hint2"));
    GetModuleManager(3)->Reset();
    EXPECT_FALSE(IsOpen("Hint1"));
    EXPECT_FALSE(IsOpen("Hint2"));

    // A reload straight over a live scene leaves no slot on the old managers either.
    ASSERT_TRUE(ReloadScene(scenePath));
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(GetPopUpManager(n)->entity, FindEntity("Popups" + std::to_string(n))) << n;
}

TEST_F(PopUpTest, APopupWindowComponentKeepsItsNumbersAndWritesThemBack)
{
    Build(WindowEntity(1, "Hint", false,
                       R"({"componentName": "PopupWindowComponent", "windowInArray": 4, "buttonInArray": 2, "module": 3})") +
          ", " + Group(2, "Mod", R"({"componentName": "Mod2WindowResourcesComponent", "enabled": false})", ""));
    nlohmann::json out;
    GetComponent<PopUpWindowComponent>(FindEntity("Hint"))->to_json(out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "PopupWindowComponent", "enabled": true,
        "windowInArray": 4, "buttonInArray": 2, "module": 3})"));
    out = nlohmann::json();
    GetComponent<PopUpManager>(FindEntity("Mod"))->to_json(out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "Mod2WindowResourcesComponent", "enabled": false})"));
}

TEST_F(PopUpTest, APopupWindowComponentWithANonBooleanEnabledIsRefused)
{
    EXPECT_THROW(Build(Group(1, "Hint", R"({"componentName": "PopupWindowComponent", "enabled": 1})", "")),
                 nlohmann::json::type_error);
}

} // namespace
