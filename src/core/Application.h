// Start-up and the frame loop.
#pragma once

struct StartupOptions {
    bool openLog = true;
    bool runIntro = true;
    bool loadScene = true;
};

// Start-up steps 1 to 12. Returns false when the game cannot run at all (no display).
bool StartUp(const StartupOptions& options = {});
// Start-up steps 11 and 12: every game window closed, "MainMenuWindow" open,
// "PlayerCharacter" inactive. A scene lacking either is reported and goes on.
void OpenMainMenu();
// One frame, steps 1 to 22. Returns false when the should-close flag was seen at step 1.
bool RunFrame();
// Frame step 19, which the intro screen's frames end with too: event polling,
// buffer swap, and F2 asks the main window to close.
void EndFrame();
// The whole program: start-up, the loop, the closing of the log. Returns the exit status.
int RunGame();

// Frames-per-second bookkeeping (frame step 14), exposed for tests.
void CountFrameForFps();
void ResetFpsCounter();
