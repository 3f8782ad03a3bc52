// The base of every component: its entity, its enabled flag and the table of
// hooks through which the engine drives it, plus the typed AddComponent,
// GetComponent and HasComponent (at most one component of a type per entity).
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

#include "base/Log.h"
#include "ecs/Entity.h"

class CameraComponent;
class Collider;
struct CollisionResult;

class Component {
public:
    Entity* entity = nullptr; // set when added, never changed
    bool enabled = true;      // a disabled component gets no Update; every other hook still runs

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The hooks, in slot order. Each does nothing here.
    // Once, by AddComponent, right after the component was appended. For a
    // component created by the first pass of scene loading it runs before the
    // component's own scene values are read.
    virtual void Start() {}
    virtual void Update() {}
    // Camera of the pass, null for the screen-space pass.
    virtual void Draw(CameraComponent* camera) {}
    virtual void Reset() {}
    // Before anything of the entity tree is deleted.
    virtual void OnDestroy() {}
    virtual void OnCollision(const CollisionResult& contact) {}
    // (slots 6 and 7 are not used)
    virtual void OnCollisionCursorEnter(Collider* collider) {}
    virtual void OnCollisionCursorOver(Collider* collider) {}
    virtual void OnCollisionCursorExit(Collider* collider) {}
    virtual void OnTrigger(Collider* other) {}
    // (slots 12 and 13 are not used)
    virtual void OnTriggerCursorEnter(Collider* collider) {}
    virtual void OnTriggerCursorOver(Collider* collider) {}
    virtual void OnTriggerCursorExit(Collider* collider) {}
    // Writes "componentName" and the component's keys.
    virtual void to_json(nlohmann::json& out) const {}
    // Reads the component's element of the scene's "Components" array:
    // "enabled" first, then its own keys; a missing key keeps the value.
    virtual void from_json(const nlohmann::json& in) {}
    virtual ~Component() = default;

    // Turns the component on or off; what it draws changes with it.
    void SetEnabled(bool value);
    // Where in the world a component that draws can draw, as a world-space
    // box (base/ChangeMarks): false for one that draws nothing. Every
    // component that overrides Draw must report it, or its changes go unseen.
    virtual bool DrawnArea(glm::vec2& min, glm::vec2& max) const { return false; }

    // Add-time work: runs inside AddComponent once `entity` is set and before
    // the component is appended (a button adds the sprite it needs, a collider
    // joins the collider list). Every AddComponent runs it, from code or scene.
    virtual void OnAdd() {}
};

// The C++ name of a type as the log shows it ("SpriteComponent").
std::string DemangledTypeName(const std::type_info& type);
template <class T>
const std::string& ComponentClassName()
{
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

// The first component, in list order, whose dynamic type is T or derives from T.
template <class T>
T* GetComponent(const Entity* entity)
{
    for (Component* component : entity->components)
        if (T* found = dynamic_cast<T*>(component))
            return found;
    return nullptr;
}

template <class T>
bool HasComponent(const Entity* entity)
{
    return GetComponent<T>(entity) != nullptr;
}

void WarnDuplicateComponent(const Entity* entity, const std::string& className);

// Adds a new T (constructed from the entity when T takes one), runs its add-time
// work, appends it and calls its Start. A second T on one entity is refused with
// a warning and null.
template <class T>
T* AddComponent(Entity* entity)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    if (HasComponent<T>(entity)) {
        WarnDuplicateComponent(entity, ComponentClassName<T>());
        return nullptr;
    }
    std::unique_ptr<T> component;
    if constexpr (std::is_constructible_v<T, Entity*>)
        component.reset(new T(entity));
    else
        component.reset(new T());
    component->entity = entity;
    component->enabled = true;
    component->OnAdd();
    T* added = component.get();
    entity->components.push_back(component.release());
    MarkEntityChanged(entity);
    added->Start();
    return added;
}
