/*
 * Keeps the current scene's body list in step with each component's life: OnAdd appends the
 * component and the destructor erases every entry of it. Only the enabled and kinematic flags are
 * written and read; velocity is not saved.
 */
#include "physics/PhysicsComponent.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "ecs/Scene.h"

namespace {

// Adding and removing both use whichever scene is current at that moment.
std::vector<PhysicsComponent*>& MutablePhysicsList() { return CurrentScene().bodies; }

} // namespace

const std::vector<PhysicsComponent*>& PhysicsList() { return MutablePhysicsList(); }

PhysicsComponent::~PhysicsComponent()
{
    auto& list = MutablePhysicsList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void PhysicsComponent::OnAdd() { MutablePhysicsList().push_back(this); }

void PhysicsComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "PhysicsComponent";
    out["enabled"] = enabled;
    out["isKinematic"] = isKinematic;
}

void PhysicsComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadBool(in, "isKinematic", isKinematic);
}
