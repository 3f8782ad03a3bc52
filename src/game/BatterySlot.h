// The EMP window's battery slot, on the entity "Battery Slot": a screen-space
// box (pixels) kept on the socket of the EMP window. With a battery its
// picture shows in the socket. A shot uses the battery up: the slot's screen
// sprite flies out sideways with a spin and falls off the screen, then the
// slot reads empty.
#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class BatterySlot : public Component {
public:
    bool hasBattery = false;
    bool ejecting = false;
    float ejectTime = 0.0f; // seconds of the current ejection
    bool ejectLeft = false; // direction of the next ejection, set by the zapper

    Entity* picture = nullptr;      // "BatterySlotWorldSpace"
    Entity* screenSprite = nullptr; // "BatterySlotSprite"

    void Start() override;
    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // Where the slot's picture is on the screen, in pixels (its own position
    // when there is no "EMPWindow").
    glm::vec2 PictureScreenPixels() const;
};

// The zapper's use of the battery: the slot empties and ejects its battery to
// the left when the slot stands on the right half of the screen, else to the
// right. Nothing happens without a battery.
void UseSlotBattery(BatterySlot& slot);
