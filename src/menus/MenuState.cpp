#include "menus/MenuState.h"

#include "base/Context.h"

// Dereferences the current context's menu state, which must exist before any menu code calls this.
MenuState& Menus() { return *Ctx().menus; }
