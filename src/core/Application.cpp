/*
 * Drives the game: StartUp runs the numbered start-up steps once, then RunGame calls RunFrame
 * until the main window's should-close flag is seen, and finally closes the log. RunFrame reads
 * and writes the shared frame state (frameStartTime, deltaTime, restartRequested, minimized,
 * paused). It calls each subsystem in a fixed order and ends with EndFrame's poll and swap.
 * CountFrameForFps keeps its own counters in this file and logs a frame-rate line about once a
 * second; ResetFpsCounter makes the next call start a new count.
 */
#include "core/Application.h"

#include <cstdio>
#include <string>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "audio/Audio.h"
#include "core/FrameState.h"
#include "core/Log.h"
#include "core/MainRenderTarget.h"
#include "core/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "intro/IntroScreen.h"
#include "intro/LoadScene.h"
#include "menus/MenuKeys.h"
#include "physics/Input.h"
#include "physics/Collisions.h"
#include "physics/CursorEvents.h"
#include "platform/Backend.h"
#include "render/ResourceCache.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"

namespace {

// The FPS counter's state: frames counted since counterStart, and whether a first call has set
// counterStart yet.
int32_t frameCounter = 0;
int64_t counterStart = 0;
bool counterStarted = false;

// Wall-clock ticks are taken as ten million to a second, that is, 100 ns each.
constexpr int64_t kTicksPerSecond = 10'000'000;

} // namespace

void ResetFpsCounter()
{
    frameCounter = 0;
    counterStarted = false;
}

void CountFrameForFps()
{
    const int64_t now = CurrentBackend().WallClockTicks();
    if (!counterStarted) {
        counterStart = now;
        counterStarted = true;
    }
    ++frameCounter;
    const int64_t elapsed = now - counterStart;
    if (elapsed >= kTicksPerSecond) {
        // Whole seconds are the divisor: 300 frames in 1.5 s read 300.
        const int64_t seconds = elapsed / kTicksPerSecond;
        const float fps = static_cast<float>(frameCounter) / static_cast<float>(seconds);
        char text[64];
        // %f prints six decimals, so 60 frames in a second log "FPS: 60.000000" followed by a line
        // feed.
        std::snprintf(text, sizeof text, "%f", fps);
        Log(std::string("FPS: ") + text + "\n");
        counterStart = now;
        frameCounter = 0;
    }
}

void OpenMainMenu()
{
    GameWindowManager& manager = GameWindowManager::Get();
    // Every window is closed first, so the menu ends up the only one open even if the scene opened
    // others.
    for (GameWindow* gameWindow : manager.windows)
        gameWindow->isOpen = false;
    if (GameWindow* menu = manager.FindWindow("MainMenuWindow"))
        menu->isOpen = true;
    else
        Warning("The scene has no window \"MainMenuWindow\"; no menu is shown.");
    if (Entity* player = FindEntity("PlayerCharacter"))
        player->SetActive(false);
    else
        Warning("The scene has no entity \"PlayerCharacter\".");
}

// The steps run in order and stop at the first failure: no window library, or a scene that fails
// to load, returns false, which RunGame turns into exit status 1 after closing the log. Sticky
// keys are turned off before the key callback is installed on the main window, and the intro, when
// asked for, runs before the scene loads.
bool StartUp(const StartupOptions& options)
{
    // 1
    if (options.openLog)
        OpenLog();
    // 2
    if (!StartWindowLibrary())
        return false;
    // 3
    RegisterMouseButtons();
    // 4
    GameWindowManager::Get();
    // 5
    StartAudio();
    // 6
    glfwSetInputMode(GetMainWindow().window, GLFW_STICKY_KEYS, GLFW_FALSE);
    glfwSetKeyCallback(GetMainWindow().window, &KeyCallback);
    // 7
    ResetCursorHit();
    // Step 8: the EMP warp effect on the main window.
    // 9
    if (options.runIntro)
        RunIntroScreen();
    // With loadScene off, neither the scene nor the main menu is set up, and StartUp still reports
    // success.
    if (options.loadScene) {
        // Without its scene the game cannot start: one error line, a clean exit.
        if (!LoadScene())
            return false;
        // 10
        SetNearestFilterOnCachedTextures();
        // 11 and 12
        OpenMainMenu();
    }
    return true;
}

// Events are polled before the swap, so the F2 test reads the key state from this poll; the close
// request takes effect at the first step of the next RunFrame.
void EndFrame()
{
    Backend& backend = CurrentBackend();
    GLFWwindow* window = GetMainWindow().window;
    backend.PollEvents();
    backend.SwapBuffers(window);
    if (backend.GetKey(window, GLFW_KEY_F2) == GLFW_PRESS)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}

// deltaTime runs from frameStartTime at step 2 to the end of the frame, after the swap, and is 0
// while paused, so the next frame's updates see no time pass.
bool RunFrame()
{
    Backend& backend = CurrentBackend();
    GLFWwindow* window = GetMainWindow().window;
    // 1
    if (glfwWindowShouldClose(window))
        return false;
    // 2
    frameStartTime = backend.GetTime();
    // 3
    HandleMenuKeys();
    // 4
    UploadFrameBlock();
    // 5
    MainWindow& main = GetMainWindow();
    // The main target is cleared, the default framebuffer's draw buffer is set to the back buffer,
    // and the main target is then bound again so that the update and draw steps after this render
    // into it.
    main.BindRenderTarget();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    main.BindRenderTarget();
    // 6: IntegrateVelocities.
    // 7
    UpdateCollisions();
    UpdateCursorOverExit();
    UpdateCursorEnter();
    // 8: EMP wave.
    // 9
    UpdateRootEntities();
    // 10: a file that cannot be read or parsed leaves the running scene.
    if (restartRequested) {
        // The flag is cleared after the reload, so one request gives one reload, of whatever
        // sceneFilePath names at that moment.
        ReloadScene(sceneFilePath);
        restartRequested = false;
    }
    // 11: batteries.
    // 12
    UpdateAudio();
    // 13: UpdateActions.
    // 14
    CountFrameForFps();
    // 15
    CopyDesktopToMainTarget();
    // 16
    GameWindowManager::Get().DrawWindows();
    // 17
    UpdateKeyStates();
    // 18
    if (backend.GetKey(window, GLFW_KEY_F1) == GLFW_PRESS) {
        // minimized records which way the last F1 press went, so the next press does the opposite.
        if (minimized) {
            glfwRestoreWindow(window);
            minimized = false;
        } else {
            glfwIconifyWindow(window);
            minimized = true;
        }
    }
    // 19
    EndFrame();
    // 20
    UpdateMouseButtons();
    // 21
    UpdateWindowInput();
    // 22
    deltaTime = paused ? 0.0 : backend.GetTime() - frameStartTime;
    return true;
}

int RunGame()
{
    if (!StartUp()) {
        CloseLog();
        return 1;
    }
    // The loop body is empty: RunFrame does the whole frame and returns false once the close flag
    // is seen.
    while (RunFrame()) {
    }
    if (IsLogOpen())
        CloseLog();
    return 0;
}
