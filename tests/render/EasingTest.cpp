// The quartic ease used by moving windows and module transitions.
#include <gtest/gtest.h>

#include "render/Easing.h"

TEST(EasingSmoothQuart, HitsItsKeyValuesExactly)
{
    const EasingSmoothQuart easing;
    const IEasing& curve = easing;
    struct Case {
        float t, expected;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.03125f}, {0.5f, 0.5f}, {0.75f, 0.96875f}, {1.0f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(curve.Evaluate(c.t), c.expected) << "t = " << c.t;
}

TEST(EasingSmoothQuart, RisesSmoothlyAndIsSymmetricAboutTheMiddle)
{
    const EasingSmoothQuart easing;
    float previous = easing.Evaluate(0.0f);
    for (int i = 1; i <= 1000; ++i) {
        const float t = i / 1000.0f;
        const float value = easing.Evaluate(t);
        ASSERT_GE(value, previous) << "t = " << t;
        // No jump where the two halves meet: no step exceeds the steepest slope (4 at t = 0.5).
        ASSERT_LE(value - previous, 4.0f * 0.001f + 1e-6f) << "t = " << t;
        EXPECT_NEAR(value + easing.Evaluate(1.0f - t), 1.0f, 1e-6f) << "t = " << t;
        previous = value;
    }
}
