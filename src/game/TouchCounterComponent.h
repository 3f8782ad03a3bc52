// The ghost touches of this module so far, shown as pips on a small plate in
// the game window's corner: one lit pip for each touch, six make a loss. The
// plate is a child of the game window's camera, so it stays in the view's
// corner wherever the window goes; its pips are its children, in order.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class TouchCounterComponent : public Component {
public:
    // Lights as many pips as the player has hits (none without a player).
    void Update() override;
    void to_json(nlohmann::json& out) const override;
    // "enabled".
    void from_json(const nlohmann::json& in) override;
};
