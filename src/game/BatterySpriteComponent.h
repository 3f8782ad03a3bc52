// The screen sprite of a battery: the picture drawn over everything while the
// battery is dragged (following its handle) or while the slot's battery is
// ejected (following the slot, spinning). Added by code, not by the scene.
#pragma once
#include "ecs/Component.h"

class BatterySpriteComponent : public Component {
public:
    explicit BatterySpriteComponent(int targetIndex = 0) : targetIndex(targetIndex) {}

    int targetIndex = 0;      // 1 to 4: the handle of that index; 5: the battery slot
    Entity* target = nullptr; // found once
    bool found = false;
    float spinTime = 0.0f;    // seconds of the current ejection

    // The sprite, screen-space, scaled to screen units; hidden until shown.
    void Start() override;
    // Follows the target's pixel position; spins while the slot ejects.
    void Update() override;
    // Removes the entity's sprite.
    void OnDestroy() override;

    // Looks for the target until it is found.
    void FindTarget();
};

// The screen sprite's scale, and the pixels per unit that make it as large on
// a 16:9 screen as the inventory picture it stands for.
inline constexpr float kScreenBatteryScale = 0.0225f;
inline constexpr float kScreenBatteryPixelsPerUnit = 30.0f;
