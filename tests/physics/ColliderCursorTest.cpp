// Cursor events through the real frame loop, with a scripted cursor.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ColliderTestSupport.h"
#include "display/MainWindow.h"
#include "base/Context.h"
#include "physics/CursorEvents.h"
#include "physics/PhysicsEvents.h"
#include "platform/Input.h"
#include "render/Camera.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// Stands in for the game windows: one window covering the whole main window,
// whose world is the normalised cursor times 10. Only compared with null.
char windowToken;
GameWindow* const kWholeScreen = reinterpret_cast<GameWindow*>(&windowToken);
CursorHit WholeScreen(glm::vec2 cursor) { return {kWholeScreen, cursor, cursor * 10.0f}; }

class ColliderCursorTest : public ColliderTest {
protected:
    void SetUp() override
    {
        if (!EnsureGlContext())
            GTEST_SKIP() << "no display for an OpenGL context";
        ColliderTest::SetUp();
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
        wiredFinder = Ctx().physicsEvents->findCursorHit;
        Ctx().physicsEvents->findCursorHit = WholeScreen;
    }
    // Runs one frame with the cursor at pixel (x, y); the hooks it caused.
    std::vector<std::string> Frame(double x, double y)
    {
        HookRecorder::events.clear();
        input.MoveCursor(x, y);
        EXPECT_EQ(input.RunFrames(1), 1);
        return HookRecorder::events;
    }
    ScriptedInput input;
    // What the engine wired: the game windows' finder.
    std::function<CursorHit(glm::vec2)> wiredFinder;
};

using Events = std::vector<std::string>;

} // namespace

// The centre pixel (160, 120) is world (0, 0); the box spans world -1..1,
// pixels 144..176 by 108..132.
TEST_F(ColliderCursorTest, AWorldSpaceColliderSeesOverAndEnterThenOverThenExitThenNothing)
{
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        SquareColliderComponent* box = MakeBox("Box", {0, 0}, {2, 2});
        box->isTrigger = trigger;
        const std::string over = trigger ? "TriggerOver Box" : "Over Box";
        const std::string enter = trigger ? "TriggerEnter Box" : "Enter Box";
        const std::string exit = trigger ? "TriggerExit Box" : "Exit Box";
        LogCapture capture;
        EXPECT_EQ(Frame(160, 120), (Events{over, enter}));
        EXPECT_EQ(box->cursorState, CURSOR_INSIDE);
        EXPECT_EQ(Frame(170, 125), (Events{over}));
        EXPECT_EQ(Frame(0, 0), (Events{exit}));
        EXPECT_EQ(box->cursorState, CURSOR_JUST_EXITED);
        EXPECT_EQ(Frame(0, 0), Events{});
        EXPECT_EQ(box->cursorState, CURSOR_OUTSIDE);
        EXPECT_EQ(Frame(0, 0), Events{});
        const std::string kind = trigger ? "Trigger" : "Collision";
        EXPECT_EQ(capture.Count("Box On" + kind + "CursorOver().", LOG_LEVEL_LOG), 2);
        EXPECT_EQ(capture.Count("Box On" + kind + "CursorEnter().", LOG_LEVEL_LOG), 1);
        EXPECT_EQ(capture.Count("Box On" + kind + "CursorExit().", LOG_LEVEL_LOG), 1);
        ClearScene();
    }
}

TEST_F(ColliderCursorTest, ComingBackOnTheFrameAfterAnExitSkipsOverButEnters)
{
    MakeBox("Box", {0, 0}, {2, 2});
    Frame(160, 120);
    EXPECT_EQ(Frame(0, 0), (Events{"Exit Box"}));
    // The just-exited state swallows the over/exit pass; the enter pass still runs.
    EXPECT_EQ(Frame(160, 120), (Events{"Enter Box"}));
    EXPECT_EQ(Frame(160, 120), (Events{"Over Box"}));
}

TEST_F(ColliderCursorTest, DisabledCollidersAndInactiveEntitiesStillGetCursorEvents)
{
    SquareColliderComponent* disabled = MakeBox("Disabled", {0, 0}, {2, 2});
    disabled->SetEnabled(false);
    SquareColliderComponent* hidden = MakeBox("Hidden", {0, 0}, {2, 2});
    hidden->GetEntity()->SetActive(false);
    EXPECT_EQ(Frame(160, 120), (Events{"Over Disabled", "Over Hidden", "Enter Disabled", "Enter Hidden"}));
    EXPECT_EQ(Frame(0, 0), (Events{"Exit Disabled", "Exit Hidden"}));
}

TEST_F(ColliderCursorTest, ACursorExactlyOnTheEdgeIsNotInside)
{
    // World x 0..2: the centre pixel lies on the left edge.
    SquareColliderComponent* box = MakeBox("Edge", {1, 0}, {2, 2});
    EXPECT_EQ(Frame(160, 120), Events{});
    EXPECT_EQ(Frame(160, 120), Events{});
    EXPECT_EQ(box->cursorState, CURSOR_OUTSIDE);
    // One pixel further right is inside.
    EXPECT_EQ(Frame(161, 120), (Events{"Over Edge", "Enter Edge"}));
}

// A screen-space box is tested against the pixel cursor's path since the last
// frame: Over whenever that path touches it, never Enter or Exit.
TEST_F(ColliderCursorTest, AScreenSpaceColliderSeesOverOnlyWhileThePixelPathTouchesIt)
{
    SquareColliderComponent* box = MakeBox("Icon", {100, 100}, {20, 20}); // pixels 90..110
    box->GetEntity()->SetWorldSpace(false);
    EXPECT_EQ(Frame(50, 50), Events{});             // from (0, 0): short of it
    EXPECT_EQ(Frame(150, 150), (Events{"Over Icon"})); // jumped right across it
    EXPECT_EQ(Frame(200, 150), Events{});
    EXPECT_EQ(Frame(110, 110), (Events{"Over Icon"})); // landing on its corner
    EXPECT_EQ(Frame(110, 110), (Events{"Over Icon"})); // resting there
    EXPECT_EQ(Frame(0, 0), (Events{"Over Icon"}));     // leaving from inside
    EXPECT_EQ(Frame(0, 0), Events{});
    EXPECT_EQ(box->cursorState, CURSOR_OUTSIDE);
    EXPECT_EQ(PreviousPixelCursor(), glm::vec2(0, 0));
}

TEST_F(ColliderCursorTest, WithoutAWindowUnderTheCursorWorldCollidersSeeNothing)
{
    Ctx().physicsEvents->findCursorHit = [](glm::vec2) { return CursorHit{}; };
    SquareColliderComponent* box = MakeBox("Box", {0, 0}, {2, 2});
    EXPECT_EQ(Frame(160, 120), Events{});
    EXPECT_EQ(box->cursorState, CURSOR_OUTSIDE);
    EXPECT_EQ(CurrentCursorHit().window, nullptr);
}

// Through the game windows: the cursor is carried into the world of the camera
// of the window under it.
TEST_F(ColliderCursorTest, TheCursorReachesTheWorldThroughTheWindowUnderIt)
{
    ASSERT_TRUE(wiredFinder);
    Ctx().physicsEvents->findCursorHit = wiredFinder;
    Entity* cameraEntity = CreateEntity("Camera");
    cameraEntity->transform.position = {100, 50, 1};
    cameraEntity->transform.RecalculateTransform();
    CameraComponent* camera = AddComponent<CameraComponent>(cameraEntity);
    camera->orthographicSize = 2;
    // The right half of the screen: 160 x 120 pixels centred at pixel (240, 120),
    // showing world x 100 -+ 2.667 and y 50 -+ 2.
    GameWindow* window = GameWindowManager::Get().AddWindow(std::make_unique<GameWindow>("View", glm::vec2(0.5f, 0.5f)));
    window->position = {0.5f, 0.0f};
    window->SetCamera(camera);
    // Half-way to the window's right edge is world x 101.333.
    MakeBox("Box", {101.333f, 50}, {0.5f, 0.5f});

    EXPECT_EQ(Frame(280, 120), (Events{"Over Box", "Enter Box"}));
    const CursorHit& hit = CurrentCursorHit();
    EXPECT_EQ(hit.window, window);
    EXPECT_NEAR(hit.local.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.local.y, 0.0f, 1e-5f);
    EXPECT_NEAR(hit.world.x, 100.0f + 0.5f * 2.0f * 160.0f / 120.0f, 1e-3f);
    EXPECT_NEAR(hit.world.y, 50.0f, 1e-3f);
    // The window's centre is the camera's position, beside the box.
    EXPECT_EQ(Frame(240, 120), (Events{"Exit Box"}));
    EXPECT_NEAR(CurrentCursorHit().world.x, 100.0f, 1e-3f);
    // Beside the window there is no world cursor; a closed window is not under the cursor.
    Frame(20, 120);
    EXPECT_EQ(CurrentCursorHit().window, nullptr);
    window->isOpen = false;
    EXPECT_EQ(Frame(280, 120), Events{});
    EXPECT_EQ(CurrentCursorHit().window, nullptr);
}
