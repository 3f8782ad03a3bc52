// A door between two rooms of a module: the player who touches it is moved
// into the next room, the module's grid to its place for that room, the game
// window glides after the player and the door's whoosh plays. The character
// controller takes newPlayerPosition as its respawn point.
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class NextLevelColliderComponent : public Component {
public:
    std::string moduleName;           // the entity moved to newGridPosition
    glm::vec3 newPlayerPosition{0.0f}; // world
    glm::vec3 newGridPosition{0.0f};   // world
    std::string audioClip;            // sound asset name
    bool isWin = false;               // read and kept; winning is the win component's

    void OnTrigger(Collider* other) override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
