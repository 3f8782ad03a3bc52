/*
 * Drives one inventory battery handle. Start claims the first free place and builds the handle's
 * picture and screen sprite. A press on the handle inside the inventory window starts a drag in
 * OnTriggerCursorOver. Update then either pins the handle onto its picture or carries it with the
 * cursor, and on release it loads the slot or returns the battery. Window input stays off from the
 * press until the drag ends.
 */
#include "game/BatteryComponent.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "game/BatteryInventory.h"
#include "game/BatterySlot.h"
#include "game/BatterySpriteComponent.h"
#include "game/BatteryWorldSpaceComponent.h"
#include "game/ModuleManagerComponent.h"
#include "physics/Collider.h"
#include "platform/Input.h"
#include "physics/SquareColliderComponent.h"
#include "render/Sprite.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"
#include "windows/WindowsState.h"

namespace {

constexpr glm::vec2 kHandleColliderSize{50.0f, 100.0f};

// Adds a box collider when the entity has none, so Start has one to shape.
SquareColliderComponent* HandleCollider(Entity* entity)
{
    SquareColliderComponent* collider = GetComponent<SquareColliderComponent>(entity);
    if (!collider)
        collider = AddComponent<SquareColliderComponent>(entity);
    return collider;
}

// The handle hears the cursor through the trigger hooks, so its box is a
// trigger; as one it also never pushes or is pushed by a body.
void ShapeCollider(SquareColliderComponent* collider)
{
    if (!collider)
        return;
    collider->size = kHandleColliderSize;
    collider->isTrigger = true;
}

} // namespace

BatteryComponent::BatteryComponent() { RegisterBatteryHandle(this); }

BatteryComponent::~BatteryComponent()
{
    UnregisterBatteryHandle(this);
    // The place is freed only if no other handle holds this index, so destroying a duplicate
    // leaves the shown battery's place taken.
    if (index > 0 && !FindBatteryHandle(index))
        SetInventoryPlace(index - 1, false);
    if (WindowsState* windows = WindowsIfAny(); windows && dragging)
        windows->windowInputEnabled = true;
}

void BatteryComponent::Start()
{
    // Example: places taken, free, free, free give place 1 and index 2, naming
    // "BatteryWorldSpace(2)" and "BatterySprite(2)". With all four taken the index is 0 and the
    // handle is hidden.
    const int place = FirstFreeInventoryPlace();
    if (place < 0) {
        index = 0;
        entity->SetActive(false);
        inInventory = false;
        return;
    }
    index = place + 1;
    SetInventoryPlace(place, true);
    // An existing handle with this index takes the battery instead; this one builds no picture or
    // sprite and stays out of the inventory.
    if (BatteryComponent* other = FindBatteryHandle(index, this)) {
        other->entity->SetActive(true);
        other->inInventory = true;
        return;
    }
    picture = CreateBatteryPicture("BatteryWorldSpace(" + std::to_string(index) + ")", index);
    screenSprite = CreateEntity("BatterySprite(" + std::to_string(index) + ")");
    AddComponent<BatterySpriteComponent>(screenSprite)->targetIndex = index;

    entity->transform.scale = glm::vec3(1.5f, 2.0f, 0.0f);
    entity->transform.RecalculateTransform();
    entity->SetWorldSpace(false);
    ShapeCollider(HandleCollider(entity));
    inInventory = true;
    entity->SetActive(true);
}

void BatteryComponent::CancelDrag()
{
    if (dragging)
        Windows().windowInputEnabled = true;
    dragging = false;
    offsetTaken = false;
    overSlot = false;
    ShowBatterySprite(screenSprite, false);
}

void BatteryComponent::Update()
{
    // The windows regain input whenever the inventory is empty, whatever any drag flag says.
    if (!AnyInventoryPlaceTaken())
        Windows().windowInputEnabled = true;
    if (!inInventory) {
        // Loaded by R or emptied by a reset while in the hand.
        if (dragging)
            CancelDrag();
        return;
    }
    if (screenSprite)
        if (BatterySpriteComponent* sprite = GetComponent<BatterySpriteComponent>(screenSprite))
            sprite->FindTarget();
    SquareColliderComponent* collider = GetComponent<SquareColliderComponent>(entity);
    ShapeCollider(collider);

    if (!dragging) {
        ShowBatterySprite(picture, true);
        ShowBatterySprite(screenSprite, false);
        GameWindow* inventory = GameWindowManager::Get().FindWindow(kInventoryWindow);
        if (inventory && picture) {
            const glm::vec2 at = inventory->WorldToScreenPixels(picture->transform.WorldPosition());
            entity->transform.SetWorldPosition({at.x, at.y, 15.0f});
        }
        return;
    }

    ShowBatterySprite(picture, false);
    ShowBatterySprite(screenSprite, true);
    BatterySlot* slot = FindBatterySlot();
    SquareColliderComponent* slotCollider = slot ? GetComponent<SquareColliderComponent>(slot->entity) : nullptr;
    // Both boxes are needed, so with no slot in the scene a drop can never load.
    overSlot = collider && slotCollider && Collide(*collider, *slotCollider).hit;
    const glm::vec2 cursor = CursorPixels();
    // Example: an offset of (-10, -20) taken at the press and the cursor at (500, 500) put the
    // handle at (490, 480).
    entity->transform.SetWorldPosition({cursor.x + dragOffset.x, cursor.y + dragOffset.y, 0.0f});
    if (GetMouseButtonState() != MOUSE_RELEASED)
        return;
    // A drop on a full slot takes the else branch, and the battery goes back to its picture.
    if (overSlot && !slot->hasBattery) {
        slot->hasBattery = true;
        SetInventoryPlace(index - 1, false);
        inInventory = false;
        ShowBatterySprite(picture, false);
    } else {
        ShowBatterySprite(picture, true);
    }
    dragging = false;
    offsetTaken = false;
    Windows().windowInputEnabled = true;
    ShowBatterySprite(screenSprite, false);
}

void BatteryComponent::Reset()
{
    if (!entity->ActiveSelf)
        entity->SetActive(true);
}

void BatteryComponent::OnTriggerCursorOver(Collider* collider)
{
    ShowBatterySprite(entity, false);
    // A handle left where its battery was (loaded or reset away) grabs nothing.
    if (!inInventory)
        return;
    const std::optional<WindowHit> hit = GameWindowManager::Get().FindWindowAt(GetCursorPosition(), true);
    if (!hit || !hit->window || hit->window->name != kInventoryWindow || GetMouseButtonState() != MOUSE_PRESSED)
        return;
    dragging = true;
    Windows().windowInputEnabled = false;
    // Taken once per drag, so later cursor contacts while the button is held keep the same grip;
    // both ways a drag ends clear it.
    if (!offsetTaken) {
        const glm::vec3 p = entity->transform.WorldPosition();
        dragOffset = glm::vec2(p.x, p.y) - CursorPixels();
        offsetTaken = true;
    }
}

// Only enabled is saved; index and place come from Start.
void BatteryComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "BatteryComponent";
    out["enabled"] = enabled;
}

void BatteryComponent::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
