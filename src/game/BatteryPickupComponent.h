// A battery lying in the level: when the player walks onto it and the
// inventory has room, it goes into the inventory with a blip and leaves the
// level. A reset of its module puts it back.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class BatteryPickupComponent : public Component {
public:
    void Reset() override;
    void OnTrigger(Collider* other) override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
