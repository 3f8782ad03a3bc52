// The EMP wave's state through UpdateEmpWave and the real frame loop: the
// epicentre from the "EMPWindow" camera, how long a wave runs, that a running
// wave is not restarted, that it stands still while paused, and that the
// process-wide warp pointer never outlives its effect.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "render/WarpPost.h"
#include "support/ScriptedInput.h"
#include "windows/EmpWave.h"
#include "windows/WindowsState.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

class EmpWaveTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        if (IsSkipped())
            return;
        AttachEmpWave(GetMainWindow());
    }

    static float ShownProgress() { return Windows().EmpWave->material.FindUniform("Progress")->As<float>(); }
    static glm::vec2 ShownEpicenter() { return Windows().EmpWave->material.FindUniform("u_Epicenter")->As<glm::vec2>(); }

    // "EMPWindow", a quarter of the screen each way, centred at `position`,
    // its camera (following the window) on a root entity.
    static GameWindow* MakeEmpWindow(glm::vec2 position, glm::ivec2 screen)
    {
        CameraComponent* camera = MakeCamera({3.0f, -2.0f, 1.0f}, 2.0f);
        GameWindow* window = GameWindowManager::Get().AddWindow(
            std::make_unique<GameWindow>("EMPWindow", glm::vec2(0.25f), screen));
        window->SetCamera(camera);
        window->position = position;
        return window;
    }
};

TEST_F(EmpWaveTest, TheEpicentreIsTheEmpCamerasPlaceOnTheScreen)
{
    const glm::ivec2 screen{1920, 1080};
    SetScreenSizeOverride(screen);
    struct Case {
        glm::vec2 windowAt, epicenter;
    };
    // Exactly the centre is nudged aside.
    for (const Case& c : {Case{{0.0f, 0.0f}, {0.01f, 0.01f}}, Case{{0.5f, -0.25f}, {0.5f, -0.25f}},
                          Case{{-0.75f, 0.625f}, {-0.75f, 0.625f}}}) {
        SCOPED_TRACE(testing::Message() << c.windowAt.x << ", " << c.windowAt.y);
        ClearScene();
        MakeEmpWindow(c.windowAt, screen);
        UpdateEmpWave();
        EXPECT_NEAR(Windows().EmpWave->epicenter.x, c.epicenter.x, 1e-5f);
        EXPECT_NEAR(Windows().EmpWave->epicenter.y, c.epicenter.y, 1e-5f);
        EXPECT_EQ(ShownEpicenter(), Windows().EmpWave->epicenter);
    }
}

TEST_F(EmpWaveTest, WithoutAnEmpWindowOrItsCameraTheLastEpicentreStays)
{
    const glm::ivec2 screen{1280, 720};
    SetScreenSizeOverride(screen);
    GameWindow* window = MakeEmpWindow({-0.5f, 0.5f}, screen);
    UpdateEmpWave();
    ASSERT_NEAR(Windows().EmpWave->epicenter.x, -0.5f, 1e-5f);

    Entity* cameraEntity = window->camera->entity;
    std::erase(CurrentScene().rootEntities, cameraEntity);
    DestroyEntity(cameraEntity);
    ASSERT_EQ(window->camera, nullptr);
    window->position = {0.5f, 0.5f};
    UpdateEmpWave();
    EXPECT_NEAR(Windows().EmpWave->epicenter.x, -0.5f, 1e-5f);

    ClearScene();
    StartEmpWave();
    Frame().deltaTime = 0.1;
    UpdateEmpWave();
    UpdateEmpWave();
    EXPECT_NEAR(Windows().EmpWave->epicenter.x, -0.5f, 1e-5f);
    EXPECT_NEAR(ShownEpicenter().y, 0.5f, 1e-5f);
    // The wave runs all the same.
    EXPECT_GT(Windows().EmpWaveProgress, kEmpWaveRestProgress);
}

TEST_F(EmpWaveTest, AWaveRunsFromRestToPointSevenInAboutOneAndAHalfSeconds)
{
    Frame().deltaTime = 1.0 / 60.0;
    UpdateEmpWave();
    EXPECT_FLOAT_EQ(ShownProgress(), -0.481f);
    EXPECT_FALSE(Windows().EmpWave->IsEnabled());

    StartEmpWave();
    int frames = 0;
    float before = Windows().EmpWaveProgress;
    while (Windows().EmpWaveRunning && frames < 1000) {
        UpdateEmpWave();
        ++frames;
        // Each frame shows the progress it started with.
        EXPECT_FLOAT_EQ(ShownProgress(), before * 3.0f - 1.0f);
        EXPECT_NEAR(Windows().EmpWaveProgress - before, 1.0f / 180.0f, 1e-5f);
        if (Windows().EmpWaveRunning)
            EXPECT_LT(Windows().EmpWaveProgress, 0.7f);
        before = Windows().EmpWaveProgress;
    }
    EXPECT_GE(Windows().EmpWaveProgress, 0.7f);
    EXPECT_NEAR(frames / 60.0, 1.58, 0.02);

    // The frame after it stops shows the end and rests; the next shows rest.
    UpdateEmpWave();
    EXPECT_GE(ShownProgress(), 1.0999f);
    EXPECT_FLOAT_EQ(Windows().EmpWaveProgress, kEmpWaveRestProgress);
    EXPECT_FALSE(Windows().EmpWave->IsEnabled());
    UpdateEmpWave();
    EXPECT_FLOAT_EQ(ShownProgress(), kEmpWaveRestProgress * 3.0f - 1.0f);
    EXPECT_FALSE(Windows().EmpWave->IsEnabled());
}

TEST_F(EmpWaveTest, StartingARunningWaveDoesNotRestartIt)
{
    Frame().deltaTime = 0.5;
    StartEmpWave();
    UpdateEmpWave();
    const float running = Windows().EmpWaveProgress;
    ASSERT_GT(running, kEmpWaveRestProgress);
    StartEmpWave();
    UpdateEmpWave();
    EXPECT_GT(Windows().EmpWaveProgress, running);
    EXPECT_TRUE(Windows().EmpWave->IsEnabled());
}

TEST_F(EmpWaveTest, APausedGameHoldsTheWaveWhereItIs)
{
    ScriptedInput input;
    StartEmpWave();
    ASSERT_EQ(input.RunFrames(10), 10);
    const float moving = Windows().EmpWaveProgress;
    EXPECT_GT(moving, kEmpWaveRestProgress);

    Frame().paused = true;
    ASSERT_EQ(input.RunFrames(1), 1); // this frame still has the last frame's time
    const float held = Windows().EmpWaveProgress;
    ASSERT_EQ(input.RunFrames(30), 30);
    EXPECT_EQ(Windows().EmpWaveProgress, held);
    EXPECT_TRUE(Windows().EmpWaveRunning);

    Frame().paused = false;
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_GT(Windows().EmpWaveProgress, held);
}

TEST_F(EmpWaveTest, TheWavePointerIsClearedWithItsEffect)
{
    WarpPost* main = Windows().EmpWave;
    ASSERT_NE(main, nullptr);
    const size_t effects = GetMainWindow().effects.size();
    // Start-up run twice keeps the one warp.
    EXPECT_EQ(AttachEmpWave(GetMainWindow()), main);
    EXPECT_EQ(GetMainWindow().effects.size(), effects);

    {
        struct Chain : IPostProcessAttachable {
        } chain;
        WarpPost* other = AttachEmpWave(chain);
        EXPECT_EQ(Windows().EmpWave, other);
        EXPECT_EQ(other->owner, &chain);
    }
    EXPECT_EQ(Windows().EmpWave, nullptr);
    // Without a warp the wave still keeps time and nothing is touched.
    StartEmpWave();
    Frame().deltaTime = 0.1;
    UpdateEmpWave();
    EXPECT_GT(Windows().EmpWaveProgress, kEmpWaveRestProgress);

    // A scene reload has nothing to do with the warp: it stays on the main window.
    AttachEmpWave(GetMainWindow());
    ClearScene();
    EXPECT_EQ(Windows().EmpWave, main);
}

} // namespace
