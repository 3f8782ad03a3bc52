/*
 * Runs the EMP window's battery slot: a pixel-space trigger box that follows a picture pinned to
 * the EMP camera, plus a screen sprite thrown away when the loaded battery is used. Drops and the
 * R key set hasBattery. UseSlotBattery clears it and sets ejecting, which Update plays until the
 * slot passes a height threshold and then ends.
 */
#include "game/BatterySlot.h"

#include <nlohmann/json.hpp>

#include "base/FrameState.h"
#include "ecs/JsonReaders.h"
#include "game/BatterySpriteComponent.h"
#include "game/BatteryWorldSpaceComponent.h"
#include "game/ModuleManagerComponent.h"
#include "physics/PhysicsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "render/Camera.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

constexpr glm::vec2 kSlotColliderSize{50.0f, 100.0f};
constexpr float kEjectSpeed = 850.0f; // pixels per second, sideways
constexpr float kEjectLift = 250.0f;  // pixels per second, up at the start

template <class T>
T* GetOrAdd(Entity* entity)
{
    T* component = GetComponent<T>(entity);
    return component ? component : AddComponent<T>(entity);
}

GameWindow* EmpWindow() { return GameWindowManager::Get().FindWindow(kEmpWindow); }

} // namespace

void BatterySlot::Start()
{
    if (SquareColliderComponent* collider = GetOrAdd<SquareColliderComponent>(entity))
        collider->isTrigger = true;
    GetOrAdd<PhysicsComponent>(entity);
    // The slot lives in pixels, like the handles.
    entity->SetWorldSpace(false);

    screenSprite = CreateEntity("BatterySlotSprite");
    BatterySpriteComponent* sprite = AddComponent<BatterySpriteComponent>(screenSprite);
    sprite->targetIndex = kSlotBatteryIndex;
    // The target is given directly and marked found, so the sprite needs no lookup.
    sprite->target = entity;
    sprite->found = true;
    picture = CreateBatteryPicture("BatterySlotWorldSpace", kSlotBatteryIndex);

    if (SquareColliderComponent* collider = GetComponent<SquareColliderComponent>(entity))
        collider->size = kSlotColliderSize;
}

glm::vec2 BatterySlot::PictureScreenPixels() const
{
    GameWindow* window = EmpWindow();
    // Without an EMP window or picture the slot keeps its own position.
    if (!window || !picture) {
        const glm::vec3 p = entity->transform.WorldPosition();
        return {p.x, p.y};
    }
    // The socket is fixed against the EMP window's camera.
    if (window->camera && window->camera->entity) {
        const glm::vec3 camera = window->camera->entity->transform.WorldPosition();
        // Re-pinned on each call so the picture follows the camera.
        picture->transform.position = {camera.x + kSlotPictureOffset.x, camera.y + kSlotPictureOffset.y, 15.0f};
        picture->transform.RecalculateTransform();
    }
    return window->WorldToScreenPixels(picture->transform.WorldPosition());
}

void BatterySlot::Update()
{
    PhysicsComponent* body = GetComponent<PhysicsComponent>(entity);
    // A box the scene made solid would push bodies about in pixel units.
    if (SquareColliderComponent* collider = GetComponent<SquareColliderComponent>(entity))
        collider->isTrigger = true;
    // Idle or loaded: the picture shows only when loaded, and the box is snapped onto it so drops
    // are tested against it.
    if (hasBattery || !ejecting) {
        ShowBatterySprite(picture, hasBattery);
        ShowBatterySprite(screenSprite, false);
        const glm::vec2 at = PictureScreenPixels();
        entity->transform.SetWorldPosition({at.x, at.y, 15.0f});
        return;
    }
    ShowBatterySprite(screenSprite, true);
    ShowBatterySprite(picture, false);
    ejectTime += static_cast<float>(Frame().deltaTime);
    // Vertical speed is (9.8 t)^2 - 250: it is -250 at t = 0, reaches zero near t = 1.61 s, then
    // keeps growing.
    const float fall = ejectTime * 9.8f;
    if (body)
        body->velocity = {ejectLeft ? -kEjectSpeed : kEjectSpeed, fall * fall - kEjectLift};
    const glm::vec2 screen(MainScreenSize());
    // A zero size would divide by zero below; the eject then keeps running.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    // The test reduces to 2y / width > 1.5, so on a 1920-wide screen the eject ends past y = 1440.
    const float y = entity->transform.WorldPosition().y / (screen.y * 0.5f);
    if (y / (screen.x / screen.y) > 1.5f) {
        // With ejecting cleared, the next frame takes the idle branch and snaps the slot back onto
        // its picture.
        ejecting = false;
        if (body)
            body->velocity = glm::vec2(0.0f);
        ejectTime = 0.0f;
        if (screenSprite) {
            screenSprite->transform.rotation = 0.0f;
            screenSprite->transform.RecalculateTransform();
            if (BatterySpriteComponent* sprite = GetComponent<BatterySpriteComponent>(screenSprite))
                sprite->spinTime = 0.0f;
        }
    }
}

void UseSlotBattery(BatterySlot& slot)
{
    if (!slot.hasBattery)
        return;
    slot.hasBattery = false;
    slot.ejecting = true;
    // Example: on a 1920-wide screen a slot at x = 1000 is right of 960 and ejects left.
    slot.ejectLeft = slot.entity->transform.WorldPosition().x > static_cast<float>(MainScreenSize().x) * 0.5f;
}

void BatterySlot::to_json(nlohmann::json& out) const
{
    out["componentName"] = "BatterySlot";
    out["enabled"] = enabled;
}

void BatterySlot::from_json(const nlohmann::json& in) { ReadBool(in, "enabled", enabled); }
