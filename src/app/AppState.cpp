/*
 * App() returns the AppState held by the current engine context.
 */
#include "app/AppState.h"

#include "base/Context.h"

AppState& App() { return *Ctx().app; }
