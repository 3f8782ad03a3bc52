// Marks a pop-up window entity with the numbers the scene keeps for it; it has
// no behaviour of its own.
#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class PopUpWindowComponent : public Component {
public:
    uint32_t windowInArray = 0;
    uint32_t buttonInArray = 0;
    uint32_t module = 0;

    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
