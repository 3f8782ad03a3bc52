#include "windows/WindowsState.h"

#include "base/Context.h"

WindowsState& Windows() { return *Ctx().windows; }

WindowsState* WindowsIfAny() { return HasContext() ? Ctx().windows : nullptr; }
