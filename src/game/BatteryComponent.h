// A battery of the inventory: an invisible screen-space handle with a box
// collider (in pixels) lying on the battery's picture in "InventoryWindow".
// A press on it starts a drag: the picture gives way to a screen sprite under
// the cursor, and on release the battery goes into the EMP window's slot when
// it is dropped on an empty one, or back to its picture. Windows take no
// presses or drags meanwhile. The scene names the four handles "Battery",
// "Battery (1)", "Battery (2)" and "Battery (3)".
#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class BatteryComponent : public Component {
public:
    BatteryComponent();
    // Frees its inventory place and gives the windows their input back if it
    // was being dragged: nothing of a destroyed handle outlives it.
    ~BatteryComponent() override;

    glm::vec2 dragOffset{0.0f}; // handle minus cursor at the press (pixels)
    bool offsetTaken = false;
    bool dragging = false;
    bool overSlot = false;
    bool inInventory = false;
    int32_t index = 0; // 1 to 4, 0 when it got no place

    Entity* picture = nullptr;      // "BatteryWorldSpace(n)"
    Entity* screenSprite = nullptr; // "BatterySprite(n)"

    // Takes the first free place and makes its picture and screen sprite.
    void Start() override;
    void Update() override;
    void Reset() override;
    void OnTriggerCursorOver(Collider* collider) override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // Ends a drag without dropping anything: the windows take input again.
    void CancelDrag();
};
