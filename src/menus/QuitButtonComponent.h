// Makes the ButtonComponent of its own entity end the program at once, without
// the quit confirmation.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class QuitButtonComponent : public Component {
public:
    // Every update, so a button added or replaced later still gets the action.
    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
