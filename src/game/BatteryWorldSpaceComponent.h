// A battery picture inside a game window: a world-space sprite of
// "Battery_Sprite.png" that the window's camera sees. Battery n stands in the
// row the inventory window looks at; the slot's battery in the EMP window's
// socket. The component carries the placement; it has no hooks of its own.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "ecs/Component.h"

class SpriteComponent;

// Index of the slot's picture and screen sprite.
inline constexpr int kSlotBatteryIndex = 5;

class BatteryWorldSpaceComponent : public Component {
public:
    int index = 0; // 1 to 4, or 5 for the slot
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
};

// Where battery n (1 to 4) stands in the inventory window's world.
glm::vec3 InventoryPicturePosition(int index);
// The slot's picture relative to the EMP window's camera.
inline constexpr glm::vec2 kSlotPictureOffset{5.75f, -3.0f};

// A sprite of the battery picture on `entity`, nearest filtered. The picture
// is drawn 8x, so the sprite default of 100 pixels per unit shows it 1.28 units wide.
SpriteComponent* AddBatterySprite(Entity* entity, float pixelsPerUnit = 100.0f);
// Shows or hides the entity's sprite (null or spriteless: nothing happens).
void ShowBatterySprite(Entity* entity, bool shown);
bool BatterySpriteShown(const Entity* entity);

// A new root entity with its world-space picture of battery `index` (1 to 4)
// or of the slot (5, placed at the EMP camera later by the slot).
Entity* CreateBatteryPicture(const std::string& name, int index);

// The cursor in main-window pixels, truncated to whole pixels, origin top left.
glm::vec2 CursorPixels();
