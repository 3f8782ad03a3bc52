/*
 * Both reach the slots through the current context's game pointer.
 */
#include "game/GameSlots.h"

#include "base/Context.h"

GameSlots& Game() { return *Ctx().game; }

GameSlots* GameIfAny() { return HasContext() ? Ctx().game : nullptr; }
