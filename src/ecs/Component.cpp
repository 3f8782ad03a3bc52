/*
 * Out-of-line helpers for components: log type names, the duplicate warning and SetEnabled.
 */
#include "ecs/Component.h"

#include <cstdlib>
#include <cxxabi.h>

std::string DemangledTypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails the raw name is kept; freeing null does nothing.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void WarnDuplicateComponent(const Entity* entity, const std::string& className)
{
    Warning(entity->name + ": could not add component of type: class " + className +
            ". This entity already has the component.");
}

void Component::SetEnabled(bool value)
{
    // Setting the same value marks nothing changed.
    if (enabled == value)
        return;
    enabled = value;
    MarkEntityChanged(entity);
}
