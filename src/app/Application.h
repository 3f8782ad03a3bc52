// Start-up and the frame loop.
#pragma once

#include <optional>
#include <string>

#include "display/EndFrame.h"

struct StartupOptions {
    bool openLog = true;
    bool runIntro = true;
    bool loadScene = true;
    // The player's settings file; none: the defaults, and choices are not kept.
    std::optional<std::string> settingsFile;
};

// Log, main window, input, windows, audio, intro and scene, then the main menu. Returns false when the game cannot run at all (no display).
bool StartUp(const StartupOptions& options = {});
// The end of start-up: every game window closed, "MainMenuWindow" open,
// "PlayerCharacter" inactive. A scene lacking either is reported and goes on.
void OpenMainMenu();
// One frame. Returns false, doing nothing, when the should-close flag is set.
bool RunFrame();
// The whole program: start-up, the loop, the closing of the log. Returns the exit status.
int RunGame();

// Frames-per-second bookkeeping, exposed for tests.
void CountFrameForFps();
void ResetFpsCounter();
