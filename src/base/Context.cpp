#include "base/Context.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The one process-wide pointer to state: set only by ContextScope.
Context* current = nullptr;

} // namespace

Context& Ctx()
{
    if (!current) {
        std::fputs("No engine context is current: make one (app/Engine) before running engine code.\n", stderr);
        std::abort();
    }
    return *current;
}

bool HasContext() { return current != nullptr; }

ContextScope::ContextScope(Context& context) : previous(current) { current = &context; }

ContextScope::~ContextScope() { current = previous; }
