/*
 * Reaches the current context's resource table, which the context owns.
 */
#include "resources/ResourceCache.h"

#include "base/Context.h"

ResourceMap& ResourceCache() { return *Ctx().resources; }
