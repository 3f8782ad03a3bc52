// The table from a scene file's "componentName" to a component class.
//
// The game's rows are one table in one file (app/ComponentTable.cpp), added in
// the table's order when the engine is made; the engine owns the registry and
// code reaches it as *Ctx().components. Nothing registers itself.
//
// Pass First: the first pass of scene loading adds the component while the
// entity is built, and the second pass reads its data into it. Pass Second: the
// second pass adds it (its Start runs just before its data is read), once every
// entity of the scene exists. Add-time work belongs to the class (Component::OnAdd)
// so that adding from code does it too. Names are compared exactly.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

enum class ComponentPass : int { First = 1, Second = 2 };

struct ComponentRow {
    std::string sceneName;
    std::string className; // as the log shows it
    ComponentPass pass = ComponentPass::First;
    Component* (*add)(Entity*) = nullptr; // AddComponent of the class
    Component* (*get)(Entity*) = nullptr; // GetComponent of the class
    const std::type_info* type = nullptr;
    // Runs right after from_json in the second pass (a window component makes
    // its window there, before the next component is read); may be null.
    void (*afterRead)(Component*) = nullptr;
};

class ComponentRegistry {
public:
    using Rows = std::vector<ComponentRow>;

    // Every row, in the order added (the table's order).
    const Rows& All() const { return rows; }
    // The row of a scene name, compared exactly; null when there is none.
    const ComponentRow* Find(std::string_view sceneName) const;
    // Adds a row at the end; a scene name added twice is a programming error
    // and stops the program.
    void Add(ComponentRow row);

    // The row of class T, logged under T's own class name.
    template <class T>
    void Add(const char* sceneName, ComponentPass pass, void (*afterRead)(Component*) = nullptr)
    {
        ComponentRow row;
        row.sceneName = sceneName;
        row.className = ComponentClassName<T>();
        row.pass = pass;
        row.add = [](Entity* entity) -> Component* { return AddComponent<T>(entity); };
        row.get = [](Entity* entity) -> Component* { return GetComponent<T>(entity); };
        row.type = &typeid(T);
        row.afterRead = afterRead;
        Add(std::move(row));
    }

private:
    Rows rows;
    // Scene name to its place in `rows`: lookups stay cheap for big scenes.
    std::map<std::string, size_t, std::less<>> places;
};

// First pass: AddComponent of the class of a pass-1 name in the current
// context's registry; any other name does nothing. Returns the added component
// (null when refused or not a pass-1 name).
Component* AddComponentByName(Entity* entity, std::string_view name);

// Second pass for one element of "Components": logs "DESERIALIZE: " and the class
// name, fetches (pass 1) or adds (pass 2) the component and lets it read `object`.
// An unknown name, or no component to read into, is skipped with a warning; the
// result is then null.
Component* Deserialize(const nlohmann::json& object, Entity* entity);
