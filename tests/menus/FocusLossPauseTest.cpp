// Losing the window's focus in the real frame loop on the shipped scene: the
// loss arrives through the focus callback inside event polling, as GLFW
// delivers it, and pauses only a game in play.
#include <functional>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "display/WindowFocus.h"
#include "ecs/Entity.h"
#include "menus/EndScreens.h"
#include "menus/MenuActions.h"

namespace {

// Resets the main window's focus state after the base setup and before the base teardown, so a
// focus loss noted by one test cannot pause the next one.
class FocusLossPauseTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // A skipped test returns before touching the main window.
        if (IsSkipped())
            return;
        GetMainWindow().focus = WindowFocus{};
    }
    void TearDown() override
    {
        if (MainWindowExists())
            GetMainWindow().focus = WindowFocus{};
        MenuTest::TearDown();
    }

    // Calls OnWindowFocus with GLFW_FALSE from a scripted action at the given frame, as the focus
    // callback would run.
    static void LoseFocusAt(ScriptedInput& input, int frame)
    {
        input.At(frame, [] { OnWindowFocus(GetMainWindow().window, GLFW_FALSE); });
    }
};

// The state that reach brings the game to, the pauseOnFocusLoss setting for the case, and the
// pause and pause-menu state expected once focus is lost.
struct Situation {
    const char* name;
    std::function<void()> reach;
    bool pauseOnLoss;
    bool pausedAfter;
    bool pauseMenuAfter;
};

} // namespace

TEST_F(FocusLossPauseTest, OnlyAGameInPlayIsPausedWithItsMenuShown)
{
    // A game paused before it went back to the main menu stays paused but shows no pause menu; the
    // end screens and the main menu are not paused by a loss.
    const Situation situations[] = {
        {"playing", [] { StartGame(); }, true, true, true},
        {"the main menu at start", [] {}, true, false, false},
        {"already paused", [] { StartGame(); TogglePause(); }, true, true, true},
        {"back at the main menu, still paused", [] { StartGame(); TogglePause(); ReturnToMainMenu(); }, true, true,
         false},
        {"the lose screen", [] { StartGame(); ShowFirstLoseScreen(); }, true, false, false},
        {"the win screen", [] { StartGame(); ShowFirstWinScreen(); }, true, false, false},
        {"playing with \"pauseOnFocusLoss\": false", [] { StartGame(); }, false, false, false},
    };
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.name);
        // Each case starts unpaused, with fresh focus state and a freshly loaded scene, so no case
        // inherits another's pause.
        ClearScene();
        Frame().paused = false;
        GetMainWindow().focus = WindowFocus{};
        SetPauseOnFocusLoss(s.pauseOnLoss);
        LoadShippedScene();
        ScriptedInput input;
        ASSERT_EQ(input.RunFrames(2), 2);
        s.reach();
        ASSERT_EQ(input.RunFrames(2), 2);
        const bool pausedBefore = Frame().paused;
        LoseFocusAt(input, 4);
        // Checked in the loss's own frame and again three frames later, so a late pause or one
        // undone afterwards also fails.
        ASSERT_EQ(input.RunFrames(1), 1); // the loss's frame
        EXPECT_EQ(Frame().paused, s.pausedAfter) << "paused before: " << pausedBefore;
        ASSERT_EQ(input.RunFrames(3), 3);
        EXPECT_EQ(Frame().paused, s.pausedAfter);
        EXPECT_EQ(IsWindowOpen(kPauseMenuWindow), s.pauseMenuAfter);
        // Unpauses and restores the setting to true so the next case starts from the same point.
        if (Frame().paused)
            TogglePause();
        SetPauseOnFocusLoss(true);
    }
}

TEST_F(FocusLossPauseTest, TheRefocusCapturesOwnHideAndShowDoNotPause)
{
    LoadShippedScene();
    StartGame();
    ScriptedInput input;
    // A gain, then the loss and gain that hiding and showing for the capture cause.
    input.At(2, [] {
        NoteWindowFocus(true);
        NoteWindowFocus(false);
    });
    input.At(3, [] { NoteWindowFocus(true); });
    // Ends with a gain one frame after the loss, so across the whole two seconds neither a pause
    // nor the pause menu may appear.
    ASSERT_EQ(input.RunFrames(120), 120); // two seconds
    EXPECT_FALSE(Frame().paused);
    EXPECT_FALSE(IsWindowOpen(kPauseMenuWindow));
}

TEST_F(FocusLossPauseTest, ALossRightAfterAGainPausesOnceTheFocusStaysAway)
{
    LoadShippedScene();
    StartGame();
    ScriptedInput input;
    input.At(2, [] {
        NoteWindowFocus(true);
        NoteWindowFocus(false);
    });
    // The loss is not acted on at once after a gain; it pauses only if focus is still away
    // somewhere between frames 30 and 90.
    ASSERT_EQ(input.RunFrames(30), 30); // half a second: it may yet be the capture's
    EXPECT_FALSE(Frame().paused);
    ASSERT_EQ(input.RunFrames(60), 60);
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(IsWindowOpen(kPauseMenuWindow));
}

TEST_F(FocusLossPauseTest, ALossInTheMenusDoesNotPauseAGameStartedLater)
{
    LoadShippedScene();
    ScriptedInput input;
    LoseFocusAt(input, 1);
    ASSERT_EQ(input.RunFrames(3), 3);
    StartGame();
    ASSERT_EQ(input.RunFrames(3), 3);
    // A loss in the menus is not remembered and applied when a game starts later.
    EXPECT_FALSE(Frame().paused);
}
