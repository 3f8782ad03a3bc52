// A hint trigger in the level: when the player walks over it, its pop-up
// window opens (once) and closes again by itself after showTime seconds. A
// reset of the module re-arms it and closes the window. A trigger of type
// kWhenLost needs no collider: it watches, and opens its window the first
// time the player is out of the game window's view ("Lost the hunter?").
#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class WindowComponent;

class PopUpColliderComponent : public Component {
public:
    // triggerType: kOnTouch, or kWhenLost. timeType is read and kept.
    static constexpr int32_t kOnTouch = 0;
    static constexpr int32_t kWhenLost = 1;
    int32_t timeType = 0;
    int32_t triggerType = kOnTouch;
    float delayInTime = 0.0f;
    // The WindowComponent of "windowReferenceID"; null when that entity has none.
    WindowComponent* window = nullptr;
    float timer = 0.0f;
    float showTime = 15.0f;
    bool timing = false;
    bool triggered = false;
    // kWhenLost: how long the player has been out of view; a moment out of it
    // (a glide under way, a camera a frame behind its window) does not count.
    float lostFor = 0.0f;
    static constexpr float kLostSeconds = 0.5f;

    void Update() override;
    void Reset() override;
    void OnTrigger(Collider* other) override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

private:
    void CloseWindow();
    void Open();
    // Whether the player is active and outside the open game window's view.
    static bool PlayerLost();
};
