// The goal: the player who touches an entity with this component and a
// collider has won, and "WinScreenWindow" opens over the game.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class WinWindowComponent : public Component {
public:
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
