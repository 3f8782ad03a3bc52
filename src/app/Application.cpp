#include "app/Application.h"

#include <cstdio>
#include <future>
#include <optional>
#include <string>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "app/AppState.h"
#include "app/DebugOverlay.h"
#include "app/Engine.h"
#include "app/QuitSignals.h"
#include "audio/Audio.h"
#include "platform/Backend.h"
#include "base/FrameState.h"
#include "base/Log.h"
#include "base/Progress.h"
#include "base/Settings.h"
#include "display/FramePacer.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "display/StartupTimeline.h"
#include "display/WindowFocus.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/BatteryInventory.h"
#include "game/CharacterControllerComponent.h"
#include "intro/IntroScreen.h"
#include "intro/LoadScene.h"
#include "menus/FocusLossPause.h"
#include "menus/MenuActions.h"
#include "menus/MenuKeys.h"
#include "menus/PlayerProgress.h"
#include "menus/PlayerSettings.h"
#include "physics/Collisions.h"
#include "physics/CursorEvents.h"
#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "physics/PhysicsIntegration.h"
#include "render/TextureResource.h"
#include "windows/Action.h"
#include "windows/EmpWave.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"

namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

} // namespace

void CountFrameForFps()
{
    auto& [frameCounter, counterStart, counterStarted] = App().fps;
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
        std::snprintf(text, sizeof text, "%f", fps);
        Log(std::string("FPS: ") + text + "\n");
        counterStart = now;
        frameCounter = 0;
    }
}

void OpenMainMenu()
{
    GameWindowManager& manager = GameWindowManager::Get();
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

void StartEngineParts()
{
    StartAudio();
    AttachEmpWave(GetMainWindow());
}

bool StartUp(const StartupOptions& options)
{
    if (options.openLog)
        OpenLog();
    if (options.startupOrigin)
        BeginStartupTimeline(*options.startupOrigin);
    // Read before the main window exists: it decides the monitor and the desktop.
    const Settings settings = options.settingsFile ? LoadSettingsFile(*options.settingsFile) : Settings{};
    GetMainWindowSettings().desktop = settings.desktop;
    GetMainWindowSettings().monitor = settings.monitor;
    MarkStartupStage("log open, settings read");
    // Without the intro the scene is wanted as soon as the window is there:
    // its file is read and parsed on a worker meanwhile. The worker touches
    // no GL and no engine state; the future waits for it on every way out.
    std::future<ParsedSceneFile> parsing;
    if (options.loadScene && !options.runIntro)
        parsing = std::async(std::launch::async, ParseSceneFile, CurrentScene().sceneFilePath);
    // Opening the sound device takes about as long as making the GL context,
    // and neither needs the other: the device opens on a worker meanwhile.
    // Nothing touches the audio state until the wait below (on every way out
    // too: the future's end waits for it); the worker writes no log lines.
    std::future<void> audioStarting = std::async(std::launch::async, [] { StartAudio(); });
    if (!StartWindowLibrary())
        return false;
    // Before the intro, whose frames are paced too.
    SetFrameRateChoice(settings.frameRate);
    SetPauseOnFocusLoss(settings.pauseOnFocusLoss);
    audioStarting.get();
    StartEngineParts();
    MarkStartupStage("audio started");
    glfwSetInputMode(GetMainWindow().window, GLFW_STICKY_KEYS, GLFW_FALSE);
    glfwSetKeyCallback(GetMainWindow().window, &KeyCallback);
    glfwSetMouseButtonCallback(GetMainWindow().window, &MouseButtonCallback);
    if (options.runIntro) {
        RunIntroScreen();
        // The intro's frames take no input changes: they stand as they ended
        // instead of replaying one by one into the menu's first frames.
        SettleInputChanges();
    }
    if (options.loadScene) {
        // Without its scene the game cannot start: one error line, a clean exit.
        std::optional<ParsedSceneFile> parsed;
        if (parsing.valid()) {
            parsed = parsing.get();
            MarkStartupStage("scene file parsed (worker)");
        }
        if (!LoadScene(parsed ? &*parsed : nullptr))
            return false;
        SetNearestFilterOnCachedTextures();
        OpenMainMenu();
        MarkStartupStage("scene loaded");
    }
    // The sound choice of the last run; choices made now are written back.
    if (options.settingsFile)
        UseSettings(*options.settingsFile, settings);
    // The last run's progress, for the main menu's Continue.
    if (options.progressFile)
        UseProgressFile(*options.progressFile);
    return true;
}

namespace {

// A file that cannot be read or parsed leaves the running scene.
void ServeRestartRequest()
{
    if (!Frame().restartRequested)
        return;
    ReloadScene(CurrentScene().sceneFilePath);
    Frame().restartRequested = false;
    // The rebuilt pause menu starts closed: a game still paused must show it,
    // or the first Escape would seem to do nothing.
    if (Frame().paused) {
        Frame().paused = false;
        TogglePause();
    }
}

// F1 is sampled, not edge-triggered: held down it toggles every frame. A tap
// between two polls is up when sampled but still reads pressed (its release
// waits its turn): it toggles once.
void HandleMinimiseKey(GLFWwindow* window)
{
    if (CurrentBackend().GetKey(window, GLFW_KEY_F1) != GLFW_PRESS && GetKeyState(GLFW_KEY_F1) != KEY_PRESSED)
        return;
    if (Frame().minimized) {
        glfwRestoreWindow(window);
        Frame().minimized = false;
    } else {
        glfwIconifyWindow(window);
        Frame().minimized = true;
    }
}

} // namespace

bool RunFrame()
{
    Backend& backend = CurrentBackend();
    GLFWwindow* window = GetMainWindow().window;
    // A quit signal ends the loop where F2 would.
    if (glfwWindowShouldClose(window) || QuitSignalled())
        return false;
    Frame().frameStartTime = backend.GetTime();
    // From the second frame on: the first reaches the screen without them.
    if (Frame().framesRun++ > 0)
        MakeMainEffectImages();

    // The order matters: keys act before anything moves, bodies move before
    // collisions are found, components update on the collisions of this frame,
    // a reload is served before anything is drawn, and input states age only
    // after every reader of this frame has seen them.
    HandleMenuKeys();
    UploadFrameBlock();
    // Bound now; cleared when the frame is composed, which a frame that
    // changed nothing on screen skips.
    BindMainTargetForFrame();
    SteerPlayer();
    IntegrateVelocities();
    UpdateCollisions();
    UpdateCursorOverExit();
    UpdateCursorEnter();
    UpdateEmpWave();
    UpdateRootEntities();
    ServeRestartRequest();
    UpdateBatteryKey();
    UpdateAudio();
    UpdateActions();
    CountFrameForFps();
    // Clear, desktop, windows, present.
    GameWindowManager::Get().ComposeFrame();
    MarkStartupStage("first frame drawn");
    UpdateDebugOverlay();
    UpdateKeyStates();
    HandleMinimiseKey(window);
    EndFrame();
    // Focus events arrive in the polling just done; the pause menu shows next frame.
    PauseOnFocusLoss();
    UpdateGamepad();
    TakeKeyChanges();
    // The polling's F2 test samples the key: a tap between two polls quits here.
    if (GetKeyState(GLFW_KEY_F2) == KEY_PRESSED)
        QuitApplication();
    StartDebugOverlayFrame();
    UpdateMouseButtons();
    UpdateWindowInput();

    Frame().deltaTime = Frame().paused ? 0.0 : backend.GetTime() - Frame().frameStartTime;
    return true;
}

namespace {

void ShutDown()
{
    // The scene goes as on a reload, while its GL context is still there:
    // nothing it holds is left to the leak checker or to exit.
    ClearScene();
    // Everything that logs on its way out goes before the log does.
    if (MainWindowExists())
        CloseMainWindow();
    CloseLog();
}

} // namespace

int RunGame(StartupOptions options)
{
    Engine engine;
    ContextScope scope(engine.GetContext());
    options.settingsFile = DefaultSettingsPath();
    options.progressFile = DefaultProgressPath();
    if (!StartUp(options)) {
        // A scene that failed to build keeps what it built so far.
        ShutDown();
        return 1;
    }
    if (RunFrame()) {
        EndStartupTimeline("first frame swapped");
        while (RunFrame()) {
        }
    }
    ShutDown();
    return 0;
}
