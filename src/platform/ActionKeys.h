// The game's actions read through the player's bindings: every place that
// walks, recentres, loads, fires or pauses asks here which key does it. The
// bindings live in the input state (*Ctx().input).
#pragma once
#include "base/KeyBindings.h"

KeyBindings& CurrentKeyBindings();
// Replaces them all (the settings file's at start, Defaults on the page).
void SetKeyBindings(const KeyBindings& bindings);
// The key bound to the action.
int ActionKey(GameAction action);
// That key's state (platform/InputState.h).
int ActionKeyState(GameAction action);
bool ActionPressed(GameAction action);
