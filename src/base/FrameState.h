// Frame state the whole game reads: the previous frame's length, the pause flag
// and the pending scene reload. Owned by the engine (app/Engine), reached as Frame().
#pragma once
#include <cstdint>

struct FrameState {
    double deltaTime = 0.0;        // seconds; 0 while paused and on the first frame
    bool paused = false;           // changed only by TogglePause (and a reload that must show the pause menu again)
    bool restartRequested = false; // served and cleared by the frame loop
    double frameStartTime = 0.0;
    bool minimized = false;
    uint64_t framesRun = 0; // frames the loop has begun
};

// The current context's frame state.
FrameState& Frame();

void RequestRestart();
