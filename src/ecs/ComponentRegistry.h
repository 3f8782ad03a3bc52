// The table from a scene file's "componentName" to a component class.
//
// Each component class registers its own row with one static line next to the
// class, in its .cpp file:
//
//     static const bool registered =
//         RegisterComponent<SquareColliderComponent>("ColliderComponent", "SquareColliderComponent", ComponentPass::First);
//
// Pass First: the first pass of scene loading adds the component while the
// entity is built, and the second pass reads its data into it. Pass Second: the
// second pass adds it (its Start runs just before its data is read), once every
// entity of the scene exists. Add-time work belongs to the class (Component::OnAdd)
// so that adding from code does it too. Names are compared exactly.
#pragma once
#include <map>
#include <string>
#include <typeinfo>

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
    using Rows = std::map<std::string, ComponentRow, std::less<>>;
    // Every registered row, by scene name. Filled by static initialisers, read-only afterwards.
    static const Rows& All();
    static const ComponentRow* Find(std::string_view sceneName);
    // Adds a row; a scene name registered twice is a programming error and stops the program.
    static bool Register(ComponentRow row);
};

template <class T>
bool RegisterComponent(const char* sceneName, const char* className, ComponentPass pass,
                       void (*afterRead)(Component*) = nullptr)
{
    ComponentRow row;
    row.sceneName = sceneName;
    row.className = className;
    row.pass = pass;
    row.add = [](Entity* entity) -> Component* { return AddComponent<T>(entity); };
    row.get = [](Entity* entity) -> Component* { return GetComponent<T>(entity); };
    row.type = &typeid(T);
    row.afterRead = afterRead;
    return ComponentRegistry::Register(std::move(row));
}

// First pass: AddComponent of the class of a pass-1 name; any other name does nothing.
// Returns the added component (null when refused or not a pass-1 name).
Component* AddComponentByName(Entity* entity, std::string_view name);

// Second pass for one element of "Components": logs "DESERIALIZE: " and the class
// name, fetches (pass 1) or adds (pass 2) the component and lets it read `object`.
// An unknown name, or no component to read into, is skipped with a warning; the
// result is then null.
Component* Deserialize(const nlohmann::json& object, Entity* entity);
