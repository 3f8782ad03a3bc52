/*
 * Dereferences the context's physics pointer, which must be set.
 */
#include "physics/PhysicsState.h"

#include "base/Context.h"

PhysicsState& Physics() { return *Ctx().physics; }
