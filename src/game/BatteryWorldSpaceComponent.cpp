/*
 * Builds and places battery pictures as sprites of the shared battery texture. AddBatterySprite
 * creates or reuses the sprite, and CreateBatteryPicture uses it for world-space pictures.
 * ShowBatterySprite and BatterySpriteShown switch the sprite and report its state through its
 * enabled flag. CursorPixels reads the main window's cursor for drag code.
 */
#include "game/BatteryWorldSpaceComponent.h"

#include <GL/glew.h>

#include "platform/Backend.h"
#include "display/MainWindow.h"
#include "game/BatteryInventory.h"
#include "resources/ResourceCache.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/TextureResource.h"

glm::vec3 InventoryPicturePosition(int index)
{
    // Pictures are 3.75 units apart along x. Index 1 sits at x = -34.9, index 2 at -31.15, and
    // index 4 at -23.65.
    return {static_cast<float>(index - 1) * 3.75f - 34.9f, -2.5f, 15.0f};
}

SpriteComponent* AddBatterySprite(Entity* entity, float pixelsPerUnit)
{
    // An existing sprite is reused, so calling this twice on one entity never stacks sprites.
    SpriteComponent* sprite = GetComponent<SpriteComponent>(entity);
    if (!sprite)
        sprite = AddComponent<SpriteComponent>(entity);
    if (!sprite)
        return nullptr;
    // The pixel density is set even when the texture cannot be loaded; the sprite is then returned
    // without the battery texture.
    sprite->pixelsPerUnit = pixelsPerUnit;
    TextureResource* resource = nullptr;
    if (GetResource(kBatteryTexture, resource) && resource && resource->texture) {
        glBindTexture(GL_TEXTURE_2D, resource->texture->id);
        // The filter is set on the GL texture object itself, so every sprite drawing this texture
        // is nearest filtered from now on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        sprite->material.SetTexture(resource->texture.get());
    }
    return sprite;
}

void ShowBatterySprite(Entity* entity, bool shown)
{
    if (!entity)
        return;
    if (SpriteComponent* sprite = GetComponent<SpriteComponent>(entity))
        sprite->SetEnabled(shown);
}

bool BatterySpriteShown(const Entity* entity)
{
    const SpriteComponent* sprite = entity ? GetComponent<SpriteComponent>(entity) : nullptr;
    return sprite && sprite->enabled;
}

Entity* CreateBatteryPicture(const std::string& name, int index)
{
    Entity* picture = CreateEntity(name);
    BatteryWorldSpaceComponent* placement = AddComponent<BatteryWorldSpaceComponent>(picture);
    placement->index = index;
    // The slot's picture keeps the fixed offset and scale 1; EMP camera placement is left to the
    // slot.
    if (index == kSlotBatteryIndex) {
        placement->position = glm::vec3(kSlotPictureOffset, 15.0f);
        placement->scale = glm::vec3(1.0f);
    } else {
        placement->position = InventoryPicturePosition(index);
        placement->scale = glm::vec3(1.5f, 1.5f, 1.0f);
    }
    AddBatterySprite(picture);
    picture->SetWorldSpace(true);
    // The transform copies the placement so the picture shows at once, before any other code reads
    // the placement.
    picture->transform.position = placement->position;
    picture->transform.scale = placement->scale;
    picture->transform.RecalculateTransform();
    return picture;
}

glm::vec2 CursorPixels()
{
    double x = 0.0, y = 0.0;
    // Without a main window the cursor reads as (0, 0).
    if (MainWindowExists())
        CurrentBackend().GetCursorPos(GetMainWindow().window, &x, &y);
    // Casting through long long truncates toward zero, for example 12.9 becomes 12.
    return {static_cast<float>(static_cast<long long>(x)), static_cast<float>(static_cast<long long>(y))};
}
