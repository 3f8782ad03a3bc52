// Start-up and the frame loop.
#pragma once

#include <optional>
#include <string>

#include "display/EndFrame.h"
#include "display/StartupTimeline.h"

struct StartupOptions {
    bool openLog = true;
    bool runIntro = true;
    bool loadScene = true;
    // The player's settings file; none: the defaults, and choices are not kept.
    std::optional<std::string> settingsFile;
    // The player's progress file (Continue); none: progress is not kept.
    std::optional<std::string> progressFile;
    // Set by the game alone: it logs the start-up timeline (display/StartupTimeline.h).
    std::optional<StartupOrigin> startupOrigin;
};

// Log, main window, input, windows, audio, intro and scene, then the main menu. Returns false when the game cannot run at all (no display).
bool StartUp(const StartupOptions& options = {});
// The part of start-up that belongs to the engine rather than the process,
// once the main window exists: the engine's audio (unless started already)
// and the EMP wave's warp on the main window. StartUp runs it; an engine
// made later (each test's) runs it itself.
void StartEngineParts();
// The end of start-up: every game window closed, "MainMenuWindow" open,
// "PlayerCharacter" inactive. A scene lacking either is reported and goes on.
void OpenMainMenu();
// One frame. Returns false, doing nothing, when the should-close flag is set.
bool RunFrame();
// The whole program: start-up, the loop, the closing of the log. Returns the
// exit status. The settings and progress files are the player's
// (DefaultSettingsPath, DefaultProgressPath).
int RunGame(StartupOptions options);

// Frames-per-second bookkeeping (App().fps), exposed for tests.
void CountFrameForFps();
