// The step runner against a scripted clock: the lead-in, the script's timing at
// short and at long frames, and the empty script.
#include <gtest/gtest.h>

#include "IntroTestSupport.h"

namespace {

using IntroRunnerTest = IntroLogicTest;

TEST_F(IntroRunnerTest, EmptyScriptIsFinishedOnTheFirstCall)
{
    EXPECT_TRUE(CallAt(0.0));
    EXPECT_TRUE(lines.empty());
}

TEST_F(IntroRunnerTest, LeadInLastsThreeSecondsAndNeverPrintsStepOne)
{
    intro.PopulateConsoleAction();
    ASSERT_EQ(intro.actions.size(), 65u);
    // Step 1 lasts 1 s on paper, but the runner holds it for 3 s.
    EXPECT_FALSE(CallAt(0.0));
    EXPECT_FALSE(CallAt(1.5));
    EXPECT_FALSE(CallAt(2.99));
    EXPECT_EQ(intro.current, 0u);
    EXPECT_FALSE(CallAt(3.0));
    EXPECT_EQ(intro.current, 1u) << "the first splash follows the lead-in";
    EXPECT_TRUE(lines.empty()) << "step 1's line is never printed";
    EXPECT_NEAR(intro.remaining, 4.0, 1e-9) << "a new step starts with its full duration";
}

TEST_F(IntroRunnerTest, ShortFramesPlayTheScriptOnTime)
{
    intro.PopulateConsoleAction();
    const double dt = 0.001;
    double splashFrom = -1, splashTo = -1, firstLine = -1, finished = -1;
    for (int i = 0; i < 60000 && finished < 0; ++i) {
        const double t = i * dt;
        const size_t linesBefore = lines.size();
        if (CallAt(t)) {
            finished = t;
            break;
        }
        // Steps 2 to 4 (indices 1 to 3) are the splash pictures.
        const bool splash = intro.current >= 1 && intro.current <= 3;
        if (splash && splashFrom < 0)
            splashFrom = t;
        if (!splash && splashFrom >= 0 && splashTo < 0)
            splashTo = t;
        if (linesBefore == 0 && lines.size() == 1)
            firstLine = t;
    }
    // Each of the 65 steps may run over by less than one frame.
    const double slack = 65 * dt;
    EXPECT_NEAR(splashFrom, 3.0, 2 * dt);
    EXPECT_GE(splashTo, 15.0);
    EXPECT_LT(splashTo, 15.0 + 4 * dt);
    EXPECT_EQ(splashTo, firstLine) << "the first line is printed when the last splash ends";
    EXPECT_GE(finished, 38.2);
    EXPECT_LT(finished, 38.2 + slack);
    // Text steps 5 to 13, 15 to 26, 28 to 42 and 48 to 65.
    EXPECT_EQ(lines.size(), 54u);
}

TEST_F(IntroRunnerTest, LongFramesDelayTheScriptButSkipNoStep)
{
    intro.PopulateConsoleAction();
    // Far longer than any step: one step ends in every frame.
    const double dt = 5.0;
    int calls = 0;
    size_t previous = intro.current;
    while (!CallAt(calls * dt)) {
        ++calls;
        ASSERT_LE(intro.current, previous + 1) << "at most one step ends per frame";
        previous = intro.current;
        ASSERT_LT(calls, 1000);
    }
    // The first call is the lead-in's first frame; every step then ends in
    // one frame, and one more call reports the end.
    EXPECT_EQ(calls, 66);
    EXPECT_EQ(lines.size(), 54u);
}

TEST_F(IntroRunnerTest, TenthOfASecondStepLastsOneFrameEvenWhenTheFrameIsLonger)
{
    intro.PopulateConsoleAction();
    // Up to the start of step 15, the first breach-map line (0.1 s).
    double t = 0.0;
    while (intro.current < 14)
        CallAt(t += 0.01);
    ASSERT_EQ(lines.size(), 10u);
    // Frames of 0.3 s: each 0.1 s step takes exactly one of them.
    for (int frame = 1; frame <= 11; ++frame) {
        CallAt(t += 0.3);
        EXPECT_EQ(intro.current, 14u + frame);
        EXPECT_EQ(lines.size(), 10u + frame);
    }
    EXPECT_EQ(lines.back()->text, u"Running diagnostics...");
}

} // namespace
