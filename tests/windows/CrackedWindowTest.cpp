// The cracked window: the one crack effect it puts on the main window, how a
// reloaded scene takes that effect over, and the crack it shows from what the
// game layer gives (WindowEvents::crackProgress), except while paused or on an
// end screen.
#include <gtest/gtest.h>

#include "base/Context.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/SceneLoader.h"
#include "render/VoronoiCrackPost.h"
#include "windows/WindowComponent.h"
#include "windows/WindowEvents.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// The fixture points the window events' crackProgress at its own progress field, so a test sets
// the crack the game layer reports just by assigning to progress.
class CrackedWindowTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        // A skipped base set-up (no display) leaves nothing to hook into, so the rest of set-up is
        // not done.
        if (IsSkipped())
            return;
        Ctx().windowEvents->crackProgress = [this] { return progress; };
    }
    void TearDown() override
    {
        // Skipped tests never finished set-up, so the base tear-down is not run for them either.
        if (IsSkipped())
            return;
        WindowSceneTest::TearDown();
        // The crack effect lives on the main window, which outlives each test's engine. Disabling
        // and resetting it here keeps the next test from starting with a cracked screen.
        if (VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow())) {
            crack->SetEnabled(false);
            crack->SetCrackProgress(0.0f);
        }
    }

    // Two cracked windows, "Game" then "Other", and the end screens (closed).
    static void BuildCrackedScene()
    {
        // Game and Other both set isCrackedWindow, but only Game is listed first and enabled. Lose
        // and Win set no crack flag; the second test opens them by name.
        BuildSceneFromString(R"({"Entities": [
            {"ReferenceID": 1, "EntityName": "Game", "Components": [{"componentName": "WindowComponent",
              "windowName": "GameWindow", "isEnabled": true, "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.5,
              "isCrackedWindow": true}]},
            {"ReferenceID": 2, "EntityName": "Other", "Components": [{"componentName": "WindowComponent",
              "windowName": "OtherWindow", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.2,
              "isCrackedWindow": true}]},
            {"ReferenceID": 3, "EntityName": "Lose", "Components": [{"componentName": "WindowComponent",
              "windowName": "LoseScreenWindow", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.5}]},
            {"ReferenceID": 4, "EntityName": "Win", "Components": [{"componentName": "WindowComponent",
              "windowName": "WinScreenWindow", "windowRatio": {"x": 1, "y": 1}, "windowScale": 0.5}]}]})");
    }
    static WindowComponent* ComponentOf(const char* name) { return GetComponent<WindowComponent>(FindEntity(name)); }
    static int CrackEffectsOnMain()
    {
        int count = 0;
        // The dynamic_cast counts only VoronoiCrackPost effects among the main window's effects;
        // the bool adds as 0 or 1.
        for (auto& effect : GetMainWindow().effects)
            count += dynamic_cast<VoronoiCrackPost*>(effect.get()) != nullptr;
        return count;
    }
    static void UpdateAll()
    {
        for (size_t i = 0; i < CurrentScene().rootEntities.size(); ++i)
            UpdateEntity(CurrentScene().rootEntities[i]);
    }

    // What the game layer gives as the player's crack.
    float progress = 0.0f;
};

TEST_F(CrackedWindowTest, OnlyTheFirstCrackedWindowGetsTheOneEffectAndAReloadTakesItOver)
{
    BuildCrackedScene();
    WindowComponent* game = ComponentOf("Game");
    // ASSERT stops the test here, so the dereferences below never run on a null effect.
    ASSERT_NE(game->crackEffect, nullptr);
    EXPECT_EQ(game->crackEffect, FirstCrackEffect(GetMainWindow()));
    EXPECT_EQ(game->crackEffect->owner, &GetMainWindow());
    EXPECT_FALSE(game->crackEffect->enabled);
    EXPECT_EQ(ComponentOf("Other")->crackEffect, nullptr);
    EXPECT_EQ(CrackedWindowComponent(), game);
    EXPECT_EQ(CrackEffectsOnMain(), 1);

    // A cracked screen, then a reload: the new scene's window takes the same
    // effect over, uncracked, and no second one is made.
    VoronoiCrackPost* effect = game->crackEffect;
    // Cracking the effect before the reload lets the test check that, once taken over, it comes
    // back disabled with progress 0.
    effect->SetEnabled(true);
    effect->SetCrackProgress(0.8f);
    ClearScene();
    EXPECT_EQ(CrackedWindowComponent(), nullptr);
    BuildCrackedScene();
    EXPECT_EQ(ComponentOf("Game")->crackEffect, effect);
    EXPECT_EQ(CrackedWindowComponent(), ComponentOf("Game"));
    EXPECT_EQ(CrackEffectsOnMain(), 1);
    EXPECT_FALSE(effect->IsEnabled());
    EXPECT_EQ(effect->crackProgress, 0.0f);
}

TEST_F(CrackedWindowTest, TheCrackFollowsThePlayersHitsOutsidePauseAndEndScreens)
{
    BuildCrackedScene();
    VoronoiCrackPost* crack = ComponentOf("Game")->crackEffect;
    ASSERT_NE(crack, nullptr);
    GameWindowManager& windows = GameWindowManager::Get();

    // With progress 0 the effect stays off; with 0.6 it turns on and shows 0.6, so each update
    // follows the reported value.
    progress = 0.0f;
    UpdateAll();
    EXPECT_FALSE(crack->enabled);
    EXPECT_EQ(crack->crackProgress, 0.0f);

    progress = 0.6f;
    UpdateAll();
    EXPECT_TRUE(crack->IsEnabled());
    EXPECT_FLOAT_EQ(crack->crackProgress, 0.6f);

    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    // Each case turns one holding condition on and offers progress 1.0. The crack must stay
    // disabled at the last value, 0.6. Turning the condition off again restores the state for the
    // next case.
    const Case held[] = {
        {"paused", [](bool on) { Frame().paused = on; }},
        {"lose screen", [&](bool on) { windows.FindWindow("LoseScreenWindow")->isOpen = on; }},
        {"win screen", [&](bool on) { windows.FindWindow("WinScreenWindow")->isOpen = on; }},
    };
    for (const Case& c : held) {
        SCOPED_TRACE(c.what);
        // Disabling it first shows that the update itself does not turn the effect back on while
        // the condition holds.
        crack->SetEnabled(false);
        c.set(true);
        progress = 1.0f;
        UpdateAll();
        EXPECT_FALSE(crack->enabled);
        EXPECT_FLOAT_EQ(crack->crackProgress, 0.6f);
        c.set(false);
        progress = 0.6f;
    }
    // With every condition cleared, the next update enables the effect again and takes the new
    // value, 0.8.
    progress = 0.8f;
    UpdateAll();
    EXPECT_TRUE(crack->enabled);
    EXPECT_FLOAT_EQ(crack->crackProgress, 0.8f);
}

} // namespace
