// The EMF detector's lamps in the "EMFWindow": the red, yellow and green light
// sprites the detector switches every frame and the radar beep reads.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class SpriteComponent;

class EMFCameraComponent : public Component {
public:
    SpriteComponent* redLight = nullptr;
    SpriteComponent* yellowLight = nullptr;
    SpriteComponent* greenLight = nullptr;

    ~EMFCameraComponent() override;
    void Start() override;
    void OnDestroy() override;
    void to_json(nlohmann::json& out) const override;
    // "redLight", "yellowLight", "greenLight": entities carrying the lamp sprites.
    void from_json(const nlohmann::json& in) override;
};

// The EMF camera that started last; null once it is destroyed.
EMFCameraComponent* ActiveEmfCamera();
