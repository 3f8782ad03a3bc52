/*
 * Frame() dereferences the current context's frame state; RequestRestart only sets a flag.
 */
#include "base/FrameState.h"

#include "base/Context.h"

FrameState& Frame() { return *Ctx().frame; }

void RequestRestart() { Frame().restartRequested = true; }
