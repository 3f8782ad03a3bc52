// A hint trigger in the level: when the player walks over it, its pop-up
// window opens (once) and closes again by itself after showTime seconds. A
// reset of the module re-arms it and closes the window.
#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class WindowComponent;

class PopUpColliderComponent : public Component {
public:
    // Read and kept; the trigger behaves the same whatever they say.
    int32_t timeType = 0;
    int32_t triggerType = 0;
    float delayInTime = 0.0f;
    // The WindowComponent of "windowReferenceID"; null when that entity has none.
    WindowComponent* window = nullptr;
    float timer = 0.0f;
    float showTime = 15.0f;
    bool timing = false;
    bool triggered = false;

    void Update() override;
    void Reset() override;
    void OnTrigger(Collider* other) override;
    void from_json(const nlohmann::json& in) override;

private:
    void CloseWindow();
};
