// Frame state the whole game reads: the previous frame's length, the pause flag
// and the pending scene reload.
#pragma once
#include <cstdint>

extern double deltaTime;      // seconds; 0 while paused and on the first frame
extern bool paused;           // changed only by TogglePause
extern bool restartRequested; // served and cleared by the frame loop
extern double frameStartTime;
extern bool minimized;

void RequestRestart();
