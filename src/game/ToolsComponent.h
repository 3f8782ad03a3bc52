// The player's detector: on the entity whose position distances are measured
// from, it finds the nearest active ghost every frame and keeps the EMF ranges
// the ghosts and the zapper read.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class GhostComponent;

class ToolsComponent : public Component {
public:
    float redEmfRange = 0.0f;
    float yellowEmfRange = 0.0f;
    // Kept from the scene; the sounds played are fixed assets.
    std::string redEmfSound;
    std::string yellowEmfSound;
    std::string zapperButtonSound;

    float nearestDistance = 0.0f;
    GhostComponent* nearestGhost = nullptr;

    ~ToolsComponent() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // The nearest active ghost (the later one on a tie) and its distance.
    void FindNearestGhost();
    // Red within the red range (with the EMP-ready light), yellow within the
    // yellow range, else green.
    void ShowLights();

private:
    float nearestSquared = 0.0f;
};

// The tools component that started last; null once it is destroyed.
ToolsComponent* ActiveTools();
