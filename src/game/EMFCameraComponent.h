// The EMF detector's lamps in the "EMFWindow": the red, yellow and green light
// sprites the detector switches every frame and the radar beep reads. The lit
// lamp flashes bright with every beep and glows dimmer between beeps.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class SpriteComponent;

// What the lamps show; the radar beeps faster the nearer a ghost.
struct EmfLights {
    bool red = false;
    bool yellow = false;
};

class EMFCameraComponent : public Component {
public:
    SpriteComponent* redLight = nullptr;
    SpriteComponent* yellowLight = nullptr;
    SpriteComponent* greenLight = nullptr;
    // Seconds since the last beep; a lamp is brightest at 0.
    float sinceBeep = 1.0f;
    static constexpr float kFlashSeconds = 0.2f;
    static constexpr float kDimLevel = 0.45f;

    ~EMFCameraComponent() override;
    void Start() override;
    void Update() override;
    // The lamps' brightness now: 1 at a beep, down to kDimLevel after kFlashSeconds.
    float Brightness() const;
    // The lit lamps now (a lamp counts while its sprite is enabled).
    EmfLights Lights() const;
    // The radar has just beeped: the lit lamp flashes with it, so a player
    // without sound is warned too.
    void Beeped();
    void OnDestroy() override;
    void to_json(nlohmann::json& out) const override;
    // "redLight", "yellowLight", "greenLight": entities carrying the lamp sprites.
    void from_json(const nlohmann::json& in) override;
};

// The EMF camera that started last (GameSlots::emfCamera); null once it is destroyed.
EMFCameraComponent* ActiveEmfCamera();
