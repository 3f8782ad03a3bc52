// Window actions: the follow action's eased glide onto its target, a glide
// that stops where the window would leave the screen, two actions on one
// window, pausing, delays and blocking, and a scene reload while an action runs.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "render/Easing.h"
#include "windows/Action.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowFollowAction.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// A 100 x 50 window (half the screen each way) with a static camera at the
// origin showing 1 unit above and below: a target at world (1, 0.5) sits at
// window (0.5, 0.5), a quarter of the screen from the window's centre, so the
// window must move by (0.25, 0.25) to centre it.
class FollowActionTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        if (IsSkipped())
            return;
        SetScreenSizeOverride({200, 100});
        window = GameWindowManager::Get().AddWindow(
            std::make_unique<GameWindow>("GameWindow", glm::vec2(0.5f), glm::ivec2(200, 100)));
        window->SetCamera(MakeCamera({0, 0, 1}, 1.0f));
        target = CreateEntity("Target");
        target->transform.position = {1.0f, 0.5f, 0.0f};
        target->transform.RecalculateTransform();
    }
    void TearDown() override
    {
        ClearActions();
        WindowSceneTest::TearDown();
    }
    static void Advance(double seconds)
    {
        Frame().deltaTime = seconds;
        UpdateActions();
    }

    GameWindow* window = nullptr;
    Entity* target = nullptr;
};

TEST_F(FollowActionTest, SmoothQuarticGlideReachesTheTargetInOneSecondAndEnds)
{
    const glm::vec2 p = WindowPositionOver(*window, *target);
    ASSERT_NEAR(p.x, 0.25f, 1e-6f);
    ASSERT_NEAR(p.y, 0.25f, 1e-6f);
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
    // action's goal is 0.25 + the window's position when it runs.
    StartWindowFollow(window, target);
    Advance(0.5);
    EXPECT_NEAR(window->position.x, 0.125f, 1e-5f);
    StartWindowFollow(window, target); // its own start: 0.125
    Advance(0.25);
    // The first runs first: 0.96875 of the way to 0.375, giving 0.36328125.
    // The second then aims at 0.25 + 0.36328125 (as far as the window stays
    // on the screen) from 0.125 and, being later, has the last word.
    const float aim = GameWindowManager::Get().KeepOnScreen(*window, glm::vec2(0.25f + 0.36328125f)).x;
    EXPECT_LT(aim, 0.25f + 0.36328125f);
    EXPECT_NEAR(window->position.x, 0.125f + (aim - 0.125f) * 0.03125f, 1e-5f);
    EXPECT_EQ(ActionList().size(), 2u);
    Advance(0.25);
    // The first has arrived and is gone; the second goes on.
    EXPECT_EQ(ActionList().size(), 1u);
}

// A target near the screen's corner: the window glides towards it and stops
// where its frame touches the screen's edges, the target still in its view.
TEST_F(FollowActionTest, TheGlideStopsWhereTheWindowWouldLeaveTheScreen)
{
    target->transform.position = {1.9f, 0.95f, 0.0f};
    target->transform.RecalculateTransform();
    StartWindowFollow(window, target);
    Advance(1.0);
    const auto [low, high] = GameWindowManager::Get().FrameCorners(*window, window->position);
    EXPECT_NEAR(high.x, 1.0f, 1e-5f);
    EXPECT_NEAR(high.y, 1.0f, 1e-5f);
    EXPECT_GE(low.x, -1.0f);
    EXPECT_GE(low.y, -1.0f);
    EXPECT_LT(window->position.x, WindowPositionOver(*window, *target).x) << "short of centring the target";
    const glm::vec4 seen = window->WorldToWindow(target->transform.position);
    EXPECT_LE(std::abs(seen.x), 1.0f);
    EXPECT_LE(std::abs(seen.y), 1.0f);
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
