/*
 * Gives a battery a screen-space sprite that follows a target entity's pixel position. Start
 * builds the sprite hidden. FindTarget has to find a target before Update does anything, and after
 * that Update moves the sprite into screen units every frame. The target is the battery slot for
 * kSlotBatteryIndex; any other index uses the handle that FindBatteryHandle returns. While the
 * slot is ejecting, the sprite also spins, and OnDestroy deletes the entity's sprite components
 * itself.
 */
#include "game/BatterySpriteComponent.h"

#include "base/FrameState.h"
#include "ecs/EntitySearch.h"
#include "game/BatteryComponent.h"
#include "game/BatteryInventory.h"
#include "game/BatterySlot.h"
#include "game/BatteryWorldSpaceComponent.h"
#include "render/Sprite.h"
#include "windows/GameWindow.h"

void BatterySpriteComponent::Start()
{
    AddBatterySprite(entity, kScreenBatteryPixelsPerUnit);
    entity->SetWorldSpace(false);
    entity->transform.scale = glm::vec3(kScreenBatteryScale, kScreenBatteryScale, 15.0f);
    entity->transform.RecalculateTransform();
    ShowBatterySprite(entity, false);
    // Update stays idle until FindTarget succeeds again after each Start.
    found = false;
}

void BatterySpriteComponent::FindTarget()
{
    // Once a target is found it is kept, so later calls do no searching; a miss leaves found false
    // and the next call tries again.
    if (found)
        return;
    if (targetIndex == kSlotBatteryIndex) {
        target = FindFirstEntityWith<BatterySlot>();
    } else {
        BatteryComponent* handle = FindBatteryHandle(targetIndex);
        target = handle ? handle->entity : nullptr;
    }
    found = target != nullptr;
}

void BatterySpriteComponent::Update()
{
    if (!found || !target)
        return;
    // A zero-sized screen would divide by zero below, so the frame is skipped.
    const glm::vec2 screen(MainScreenSize());
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const glm::vec3 p = target->transform.WorldPosition();
    const float aspect = screen.x / screen.y;
    // Pixels (origin top left) become x in -1..1 and y scaled by the aspect. For example, on
    // 1920x1080 a target at (1440, 270) gives x = 0.5 and y = 0.5 / 1.778 ≈ 0.281.
    entity->transform.position = {p.x * 2.0f / screen.x - 1.0f, (1.0f - p.y * 2.0f / screen.y) / aspect, 0.0f};
    if (targetIndex == kSlotBatteryIndex) {
        BatterySlot* slot = GetComponent<BatterySlot>(target);
        if (slot && slot->ejecting) {
            spinTime += static_cast<float>(Frame().deltaTime);
            // The angle grows by 15 for each second the slot has been ejecting. spinTime only
            // advances while ejecting is set.
            entity->transform.rotation = spinTime * 15.0f;
        }
    }
    entity->transform.RecalculateTransform();
}

void BatterySpriteComponent::OnDestroy()
{
    for (size_t i = 0; i < entity->components.size(); ++i) {
        SpriteComponent* sprite = dynamic_cast<SpriteComponent*>(entity->components[i]);
        if (!sprite)
            continue;
        // The entity's own walk calls OnDestroy of the components after this one.
        bool after = false;
        // A sprite is "after" this component when this component appears at an earlier index in
        // the list.
        for (size_t j = 0; j < i; ++j)
            after = after || entity->components[j] == this;
        if (after)
            sprite->OnDestroy();
        // The slot is nulled before the delete, so the entity's walk meets a null there instead of
        // the freed sprite.
        entity->components[i] = nullptr;
        delete sprite;
    }
}
