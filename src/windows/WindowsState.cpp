/*
 * Reaches the current context's windows state, or null from WindowsIfAny when no context exists.
 */
#include "windows/WindowsState.h"

#include "base/Context.h"

WindowsState& Windows() { return *Ctx().windowState; }

WindowsState* WindowsIfAny() { return HasContext() ? Ctx().windowState : nullptr; }
