/*
 * Maps scene component names to registered rows and builds components from scene JSON: Add indexes
 * each row by its scene name, Find looks a name up, and Deserialize reads one "Components" element
 * into a component, taking an existing one for first-pass rows or adding one otherwise, then runs
 * from_json and the row's afterRead.
 */
#include "ecs/ComponentRegistry.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "base/Context.h"
#include "base/Log.h"

const ComponentRow* ComponentRegistry::Find(std::string_view sceneName) const
{
    auto it = places.find(sceneName);
    return it == places.end() ? nullptr : &rows[it->second];
}

void ComponentRegistry::Add(ComponentRow row)
{
    // emplace leaves an existing entry alone, so a repeated scene name is caught here and stops
    // the program before rows grows.
    auto [it, inserted] = places.emplace(row.sceneName, rows.size());
    if (!inserted) {
        std::fprintf(stderr, "ComponentRegistry: \"%s\" is added twice (%s and %s)\n", row.sceneName.c_str(),
                     rows[it->second].className.c_str(), row.className.c_str());
        std::abort();
    }
    rows.push_back(std::move(row));
}

Component* AddComponentByName(Entity* entity, std::string_view name)
{
    const ComponentRow* row = Ctx().components->Find(name);
    // Only first-pass rows can be added by name; any other gives null.
    if (!row || row->pass != ComponentPass::First)
        return nullptr;
    return row->add(entity);
}

Component* Deserialize(const nlohmann::json& object, Entity* entity)
{
    // at() throws when "componentName" is missing.
    const std::string name = object.at("componentName").get<std::string>();
    const ComponentRow* row = Ctx().components->Find(name);
    if (!row) {
        Warning(entity->name + ": unknown componentName \"" + name + "\". The component was skipped.");
        return nullptr;
    }
    Log("DESERIALIZE: " + row->className);
    // First-pass rows read into a component made earlier; other rows add theirs now.
    Component* component = row->pass == ComponentPass::First ? row->get(entity) : row->add(entity);
    // A second pass-2 component of one class is refused by AddComponent; an
    // entity that took over a duplicate ReferenceID may lack a pass-1 one.
    if (!component) {
        Warning(entity->name + ": no " + row->className + " to read into. The component's data was skipped.");
        return nullptr;
    }
    component->from_json(object);
    if (row->afterRead)
        row->afterRead(component);
    return component;
}
