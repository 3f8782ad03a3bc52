// Marks the how-to-play page; the window has no buttons beyond its close button.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class HowToPlayManagerComponent : public Component {
public:
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
