// The frame loop's pace, run in-process with the scripted clock: a sleep moves
// the clock instead of waiting, so the spacing of frame starts is exact.
#include <vector>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "base/FrameState.h"
#include "display/FramePacer.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

namespace {

class FramePacerTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        GetMainWindow().pacer = FramePacer{};
        GetMainWindow().focus = WindowFocus{};
        SetFrameRateChoice(FrameRateChoice::Display);
        // Pacing alone: a focus loss here must not pause anything.
        GetMainWindow().focus.pauseOnLoss = false;
        Frame().minimized = false;
    }
    void TearDown() override
    {
        if (!MainWindowExists())
            return;
        SetFrameRateChoice(FrameRateChoice::Unlimited);
        GetMainWindow().focus = WindowFocus{};
        Frame().minimized = false;
    }

    // Runs the frames and returns the spacing of their starts.
    static std::vector<double> FrameSpacings(ScriptedInput& input, int frames)
    {
        std::vector<double> starts;
        for (int f = 0; f < frames; ++f)
            input.At(f, [&starts] { starts.push_back(Frame().frameStartTime); });
        EXPECT_EQ(input.RunFrames(frames), frames);
        std::vector<double> spacings;
        for (size_t i = 1; i < starts.size(); ++i)
            spacings.push_back(starts[i] - starts[i - 1]);
        return spacings;
    }
};

enum class Idle { No, Minimised, Iconified, UnfocusedAndPaused, UnfocusedOnly, PausedOnly };

struct PaceCase {
    const char* name;
    FrameRateChoice choice;
    int refreshHz;
    double frameTime; // the work and swap of one frame on the scripted clock
    Idle idle;
    double spacing;   // between frame starts once the pace has started
    bool sleeps;
};

} // namespace

TEST_F(FramePacerTest, FramesAreSpacedByTheRefreshIntervalOrTheIdleWake)
{
    const PaceCase cases[] = {
        {"60 Hz, quick frames", FrameRateChoice::Display, 60, 0.002, Idle::No, 1.0 / 60, true},
        {"144 Hz", FrameRateChoice::Display, 144, 0.002, Idle::No, 1.0 / 144, true},
        {"refresh unknown (Xvfb reads 0) counts as 60", FrameRateChoice::Display, 0, 0.002, Idle::No, 1.0 / 60, true},
        {"frames slower than the display", FrameRateChoice::Display, 60, 0.03, Idle::No, 0.03, false},
        {"a swap that waited for the display returns a little early", FrameRateChoice::Display, 60, 1.0 / 60 - 0.0005,
         Idle::No, 1.0 / 60 - 0.0005, false},
        {"unlimited", FrameRateChoice::Unlimited, 60, 0.002, Idle::No, 0.002, false},
        {"unlimited ignores an unknown refresh", FrameRateChoice::Unlimited, 0, 0.002, Idle::No, 0.002, false},
        {"minimised with F1", FrameRateChoice::Display, 60, 0.002, Idle::Minimised, 0.1, true},
        {"minimised by the desktop", FrameRateChoice::Display, 60, 0.002, Idle::Iconified, 0.1, true},
        {"unfocused and paused", FrameRateChoice::Display, 60, 0.002, Idle::UnfocusedAndPaused, 0.1, true},
        {"unfocused but running", FrameRateChoice::Display, 60, 0.002, Idle::UnfocusedOnly, 1.0 / 60, true},
        {"paused but focused", FrameRateChoice::Display, 60, 0.002, Idle::PausedOnly, 1.0 / 60, true},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetMainWindow().pacer = FramePacer{};
        GetMainWindow().focus = WindowFocus{};
        GetMainWindow().focus.pauseOnLoss = false;
        SetFrameRateChoice(c.choice);
        ScriptedInput input(c.frameTime);
        input.refreshRate = c.refreshHz;
        Frame().minimized = c.idle == Idle::Minimised;
        input.iconified = c.idle == Idle::Iconified;
        Frame().paused = c.idle == Idle::UnfocusedAndPaused || c.idle == Idle::PausedOnly;
        if (c.idle == Idle::UnfocusedAndPaused || c.idle == Idle::UnfocusedOnly)
            GetMainWindow().focus.Note(false, input.now);

        const std::vector<double> spacings = FrameSpacings(input, 8);
        // The first presented frame starts the pace; it waits for none before it.
        EXPECT_NEAR(spacings[0], c.frameTime, 1e-9);
        for (size_t i = 1; i < spacings.size(); ++i)
            EXPECT_NEAR(spacings[i], c.spacing, 1e-9) << "spacing " << i;
        EXPECT_EQ(!input.sleeps.empty(), c.sleeps);
        // The frame's real time, the wait included.
        if (!Frame().paused) {
            EXPECT_NEAR(Frame().deltaTime, c.spacing, 1e-9);
        }
        Frame().minimized = false;
        Frame().paused = false;
    }
}

namespace {
// A sleep that wakes late, as a real one does.
class LateWaker : public ScriptedInput {
public:
    using ScriptedInput::ScriptedInput;
    void SleepUntil(double time) override { ScriptedInput::SleepUntil(time + 0.004); }
};
} // namespace

TEST_F(FramePacerTest, ALateWakeShortensTheNextWaitSoTheRateHolds)
{
    LateWaker input(0.002, 1.0);
    std::vector<double> starts;
    for (int f = 0; f < 62; ++f)
        input.At(f, [&starts] { starts.push_back(Frame().frameStartTime); });
    ASSERT_EQ(input.RunFrames(62), 62);
    // Every paced start is 4 ms late, but none later than that: 59 intervals
    // take 59/60 s, not 59 * 4 ms more.
    EXPECT_NEAR(starts[61] - starts[2], 59.0 / 60, 1e-9);
    EXPECT_EQ(input.sleeps.size(), 61u);
}

TEST_F(FramePacerTest, RegainingFocusBringsTheDisplayPaceBack)
{
    ScriptedInput input(0.002);
    Frame().paused = true;
    GetMainWindow().focus.Note(false, input.now);
    input.At(4, [&input] { GetMainWindow().focus.Note(true, input.now); });
    std::vector<double> starts;
    for (int f = 0; f < 9; ++f)
        input.At(f, [&starts] { starts.push_back(Frame().frameStartTime); });
    ASSERT_EQ(input.RunFrames(9), 9);
    EXPECT_NEAR(starts[3] - starts[2], 0.1, 1e-9);
    EXPECT_NEAR(starts[8] - starts[7], 1.0 / 60, 1e-9);
}

TEST_F(FramePacerTest, AFrameThatChangedNothingIsNotPresentedAgain)
{
    ScriptedInput input(0.002);
    // The first frame is shown (as a window just mapped is); after it nothing changes.
    GetMainWindow().mustRedraw = true;
    ASSERT_EQ(input.RunFrames(6), 6);
    EXPECT_EQ(input.swaps, 1);
    EXPECT_EQ(input.keptPictures, 5);

    // Something drawn into the main target is shown, once.
    input.At(input.frame, [] { NoteMainTargetWritten(); });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(input.swaps, 2);

    // Uncovered by another window, or drawn over by the debug overlay: the
    // picture is presented again even though the frame is the same.
    GetMainWindow().mustRedraw = true;
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_EQ(input.swaps, 3);
    NoteWindowDrawn();
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_EQ(input.swaps, 4);

    // Unlimited runs as fast as it can, but an unchanged picture is not
    // shown again there either.
    SetFrameRateChoice(FrameRateChoice::Unlimited);
    const int before = input.swaps;
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(input.swaps, before);
    input.At(input.frame, [] { NoteMainTargetWritten(); });
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_EQ(input.swaps, before + 1);
}
