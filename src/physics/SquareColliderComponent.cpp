#include "physics/SquareColliderComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"

namespace {

// Both members are required once the key is there: a missing one throws the
// JSON library's out_of_range, which the scene loader reports.
void ReadBoth(const nlohmann::json& in, const char* key, glm::vec2& destination)
{
    if (!HasKey(in, key))
        return;
    const nlohmann::json& value = in.at(key);
    destination = {JsonToFloat(value.at("x")), JsonToFloat(value.at("y"))};
}

} // namespace

SquareColliderComponent::~SquareColliderComponent() { RemoveFromColliderList(this); }

void SquareColliderComponent::OnAdd() { AddToColliderList(this); }

void SquareColliderComponent::to_json(nlohmann::json& out) const
{
    // The table's name, so that what is written loads back.
    out["componentName"] = "ColliderComponent";
    out["enabled"] = enabled;
    out["isTrigger"] = isTrigger;
    out["center"] = VecJson(center);
    out["size"] = VecJson(size);
}

void SquareColliderComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadBool(in, "isTrigger", isTrigger);
    ReadBoth(in, "center", center);
    ReadBoth(in, "size", size);
}
