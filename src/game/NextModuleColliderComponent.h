// The exit of a module: the player who touches it leaves the current module
// for the next one, which is reset (spawn point, pop-ups, tool windows); the
// game window glides after the player and the screen crack heals.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class NextModuleColliderComponent : public Component {
public:
    std::string currentModuleName; // root entity switched off
    std::string nextModuleName;    // root entity switched on and reset
    std::string audioClip;         // read and kept; this exit is silent

    void OnTrigger(Collider* other) override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
