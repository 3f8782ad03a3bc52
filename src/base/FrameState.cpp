#include "base/FrameState.h"

double deltaTime = 0.0;
bool paused = false;
bool restartRequested = false;
double frameStartTime = 0.0;
bool minimized = false;

void RequestRestart() { restartRequested = true; }
