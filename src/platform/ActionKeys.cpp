/*
 * Looks up an action's key in the bindings held by the context's input state, then reads that
 * key's entry in the shared key-state table.
 */
#include "platform/ActionKeys.h"

#include "base/Context.h"
#include "platform/Input.h"

KeyBindings& CurrentKeyBindings() { return Ctx().input->Bindings(); }

void SetKeyBindings(const KeyBindings& bindings) { CurrentKeyBindings() = bindings; }

int ActionKey(GameAction action) { return CurrentKeyBindings().Key(action); }

int ActionKeyState(GameAction action) { return GetKeyState(ActionKey(action)); }

// Only the pressed state counts; a held key reads false.
bool ActionPressed(GameAction action) { return ActionKeyState(action) == KEY_PRESSED; }
