// Window actions: the follow action's eased glide onto its target, two
// actions on one window, pausing, delays and blocking, and a scene reload
// while an action runs.
#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "render/Easing.h"
#include "windows/Action.h"
#include "windows/WindowFollowAction.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// A 200 x 100 window (the whole screen) with a static camera at the origin
// showing 1 unit above and below: a target at world (1, 0.5) sits at window
// (0.5, 0.5), so the window must move to (0.5, 0.5) to centre it.
class FollowActionTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        if (IsSkipped())
            return;
        ClearActions();
        SetScreenSizeOverride({200, 100});
        window = MakeWindow("GameWindow", 200, 100, MakeCamera({0, 0, 1}, 1.0f));
        target = CreateEntity("Target");
        target->transform.position = {1.0f, 0.5f, 0.0f};
        target->transform.RecalculateTransform();
        deltaTime = 0.0;
    }
    void TearDown() override
    {
        deltaTime = 0.0;
        ClearActions();
        WindowSceneTest::TearDown();
    }
    static void Advance(double seconds)
    {
        deltaTime = seconds;
        UpdateActions();
    }

    GameWindow* window = nullptr;
    Entity* target = nullptr;
};

TEST_F(FollowActionTest, SmoothQuarticGlideReachesTheTargetInOneSecondAndEnds)
{
    const glm::vec2 p = WindowPositionOver(*window, *target);
    ASSERT_NEAR(p.x, 0.5f, 1e-6f);
    ASSERT_NEAR(p.y, 0.5f, 1e-6f);
    // The camera is static here: the target's window coordinates move with
    // the window, so the goal is re-read as the window goes. Started from
    // the origin, each step lands at e x (the place the target had then).
    StartWindowFollow(window, target);
    struct Step {
        double dt;
        float eased;
        bool running;
    };
    const Step steps[] = {{0.25, 0.03125f, true}, {0.25, 0.5f, true}, {0.5, 1.0f, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.eased);
        const glm::vec2 goal = WindowPositionOver(*window, *target);
        Advance(s.dt);
        EXPECT_NEAR(window->position.x, goal.x * s.eased, 1e-5f);
        EXPECT_NEAR(window->position.y, goal.y * s.eased, 1e-5f);
        EXPECT_EQ(ActionList().size(), s.running ? 1u : 0u);
    }
}

TEST_F(FollowActionTest, TwoActionsOnOneWindowRunTogetherAndTheLaterOneWins)
{
    // The target sits at window (0.5, 0.5) wherever the window is, so an
    // action's goal is 0.5 + the window's position when it runs.
    StartWindowFollow(window, target);
    Advance(0.5);
    EXPECT_NEAR(window->position.x, 0.25f, 1e-5f);
    StartWindowFollow(window, target); // its own start: 0.25
    Advance(0.25);
    // The first runs first: 0.96875 of the way to 0.75, giving 0.7265625.
    // The second then aims at 0.5 + 0.7265625 from 0.25 and, being later,
    // has the last word: 0.25 + 0.9765625 x 0.03125.
    EXPECT_NEAR(window->position.x, 0.25f + 0.9765625f * 0.03125f, 1e-5f);
    EXPECT_EQ(ActionList().size(), 2u);
    Advance(0.25);
    // The first has arrived and is gone; the second goes on.
    EXPECT_EQ(ActionList().size(), 1u);
}

TEST_F(FollowActionTest, NothingMovesOrAdvancesWhilePaused)
{
    StartWindowFollow(window, target);
    Advance(0.25);
    const glm::vec2 before = window->position;
    for (int i = 0; i < 10; ++i)
        Advance(0.0);
    EXPECT_EQ(window->position, before);
    EXPECT_FLOAT_EQ(ActionList().front()->elapsed, 0.25f);
}

TEST_F(FollowActionTest, DelayHoldsTheStartAndABlockingActionHoldsTheOnesAfterIt)
{
    struct Counting : Action {
        Counting(float duration, float delay) : Action(duration, delay, nullptr) {}
        int starts = 0, updates = 0;
        void Start() override { ++starts; }
        bool Update() override
        {
            ++updates;
            return Action::Update();
        }
    };
    auto* blocking = static_cast<Counting*>(AddAction(std::make_unique<Counting>(0.5f, 0.25f)));
    blocking->blocking = true;
    auto* after = static_cast<Counting*>(AddAction(std::make_unique<Counting>(1.0f, 0.0f)));

    Advance(0.2); // in its delay: skipped, and it blocks nothing yet
    EXPECT_EQ(blocking->starts, 0);
    EXPECT_EQ(after->updates, 1);
    Advance(0.2); // started, running, blocking
    EXPECT_EQ(blocking->starts, 1);
    EXPECT_EQ(blocking->updates, 1);
    EXPECT_EQ(after->updates, 1);
    Advance(0.6); // finished: no longer blocks
    EXPECT_EQ(after->updates, 2);
    EXPECT_EQ(ActionList().size(), 1u);
}

TEST_F(FollowActionTest, AReloadEndsAnActionWithoutTouchingItsWindowOrTarget)
{
    StartWindowFollow(window, target);
    Advance(0.25);
    // The restart button's reload destroys the window and the target.
    ClearScene();
    EXPECT_TRUE(ActionList().empty());
    Advance(0.25);
    EXPECT_TRUE(ActionList().empty());
}

} // namespace
