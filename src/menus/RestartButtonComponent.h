// Makes the ButtonComponent of its own entity ask for a reload of the whole
// scene, which the frame loop serves after the entity updates.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class RestartButtonComponent : public Component {
public:
    // Every update, so a button added or replaced later still gets the action.
    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
