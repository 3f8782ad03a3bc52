// The box collider of the scene ("ColliderComponent" in the scene file).
#pragma once
#include "ecs/Component.h"
#include "physics/Collider.h"

class SquareColliderComponent : public Component, public Collider {
public:
    ~SquareColliderComponent() override;
    Component* Owner() const override { return const_cast<SquareColliderComponent*>(this); }

    // Joins the collider list; every AddComponent runs it.
    void OnAdd() override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", "isTrigger", "center" and "size"; a "center" or "size" that is
    // present needs both "x" and "y".
    void from_json(const nlohmann::json& in) override;
};
