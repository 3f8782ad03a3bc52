/*
 * Checks the frame loop's timing and key handling by driving it with ScriptedInput, which supplies
 * a scripted clock and key events, runs callbacks at chosen frame indices and, through RunFrames,
 * reports how many frames actually ran. FpsLine calls CountFrameForFps directly and reads the
 * captured log lines. The fixture tests run real frames against the main GL window, and the
 * fixture clears its close request before and after each test so that one test's quit does not cut
 * short the next. Tests that change Frame()'s paused or minimized flags set them back themselves.
 */
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

namespace {
class FrameLoopTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Clears a close request left by an earlier test, so RunFrames starts from a window that
        // has not been asked to close.
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    }
    void TearDown() override
    {
        // The window may no longer exist at teardown, so the flag is cleared only when it does.
        if (MainWindowExists())
            glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    }
};
} // namespace

TEST(FpsLine, WholeSecondsAreTheDivisor)
{
    ScriptedInput input(0.0, 10.0);
    LogCapture capture;
    for (int i = 0; i < 299; ++i) {
        // 299 frames 0.003 s apart span 0.894 s, under the one second a line needs.
        input.now = 10.0 + i * 0.003; // under one second since the first frame
        CountFrameForFps();
    }
    EXPECT_TRUE(capture.Lines().empty());
    // The 300th frame comes 1.5 s after the first; dividing by whole seconds gives 300 / 1 = 300.
    input.now = 11.5;
    CountFrameForFps();
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, "FPS: 300.000000\n");
    EXPECT_EQ(capture.Lines()[0].level, LOG_LEVEL_LOG);
    // The counter restarts: the next line counts only the frames after it.
    for (int i = 1; i <= 4; ++i) {
        // Frames at 11.75 to 12.5 s: the fourth is a whole second after the last line, so 4 / 1 =
        // 4.
        input.now = 11.5 + i * 0.25;
        CountFrameForFps();
    }
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[1].message, "FPS: 4.000000\n");
}

TEST_F(FrameLoopTest, DeltaTimeIsZeroFirstThenTheFrameLength)
{
    ScriptedInput input(0.02);
    EXPECT_EQ(Frame().deltaTime, 0.0);
    // -1 marks a frame whose callback never ran.
    double seenInFrame[3] = {-1, -1, -1};
    for (int f = 0; f < 3; ++f) {
        input.At(f, [&seenInFrame, f] { seenInFrame[f] = Frame().deltaTime; });
    }
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(seenInFrame[0], 0.0);
    EXPECT_NEAR(seenInFrame[1], 0.02, 1e-9);
    EXPECT_NEAR(seenInFrame[2], 0.02, 1e-9);
}

TEST_F(FrameLoopTest, PausedFramesSeeZero)
{
    ScriptedInput input(0.05);
    Frame().paused = true;
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(Frame().deltaTime, 0.0);
    Frame().paused = false;
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_NEAR(Frame().deltaTime, 0.05, 1e-9);
}

TEST_F(FrameLoopTest, F2FinishesTheFrameAndStopsTheNext)
{
    ScriptedInput input(0.01);
    input.At(1, [&input] { input.KeyDown(GLFW_KEY_F2); });
    // F2 is pressed during frame 1; that frame finishes and no third one starts, so 2 of the 10
    // frames run.
    EXPECT_EQ(input.RunFrames(10), 2);
    EXPECT_TRUE(glfwWindowShouldClose(GetMainWindow().window));
}

// The polling's F2 test samples the key and misses a tap between two polls;
// the tap's press, taken after the polling, still quits.
TEST_F(FrameLoopTest, AnF2TapBetweenTwoPollsAlsoStopsTheNextFrame)
{
    ScriptedInput input(0.01);
    input.At(1, [&input] {
        input.KeyDown(GLFW_KEY_F2);
        input.KeyUp(GLFW_KEY_F2);
    });
    EXPECT_EQ(input.RunFrames(10), 2);
}

// F1 is sampled: held, it toggles every frame; a tap between two polls toggles once.
TEST_F(FrameLoopTest, F1TogglesEveryFrameItIsHeldAndOnceForATap)
{
    struct Case {
        const char* name;
        bool tap;     // down and up in frame 0's polling, else up in frame 3's
        int toggles;
    } cases[] = {{"held three frames", false, 3}, {"a tap between two polls", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInput input(0.01);
        Frame().minimized = false;
        std::vector<bool> minimised;
        input.At(0, [&input, &c] {
            input.KeyDown(GLFW_KEY_F1);
            if (c.tap)
                input.KeyUp(GLFW_KEY_F1);
        });
        if (!c.tap)
            input.At(3, [&input] { input.KeyUp(GLFW_KEY_F1); });
        for (int f = 0; f < 6; ++f)
            input.At(f, [&minimised] { minimised.push_back(Frame().minimized); });
        ASSERT_EQ(input.RunFrames(6), 6);
        int toggles = 0;
        // Counts the changes between consecutive frames' samples: held from frame 0 to frame 3
        // gives 3, a tap gives 1.
        for (size_t i = 1; i < minimised.size(); ++i)
            toggles += minimised[i] != minimised[i - 1];
        EXPECT_EQ(toggles, c.toggles);
        // Restores a window left minimised so the next case starts from a normal window.
        if (Frame().minimized)
            glfwRestoreWindow(GetMainWindow().window);
    }
}

TEST_F(FrameLoopTest, QuitApplicationEndsTheLoopAtItsNextTest)
{
    ScriptedInput input(0.01);
    input.At(0, [] { QuitApplication(); });
    // The quit comes in frame 0, so that frame finishes and frame 1 never starts.
    EXPECT_EQ(input.RunFrames(10), 1);
}
