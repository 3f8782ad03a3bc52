// A component scenes may carry on camera entities; nothing reacts to it. It is
// not a collider and does not join the collider list.
#pragma once
#include "ecs/Component.h"

class CameraColliderComponent : public Component {
public:
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
