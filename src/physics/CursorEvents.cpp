/*
 * Drives the cursor hooks of colliders through each collider's cursorState. UpdateCursorEnter
 * moves OUTSIDE colliders under the world-space cursor to INSIDE, calls the Enter hook, then
 * records the pixel cursor. UpdateCursorOverExit calls Over on a hit, calls Exit on a miss while
 * setting JUST_EXITED, and turns JUST_EXITED back into OUTSIDE on its next pass. Screen-space
 * entities are hit by the pixel cursor's path since the last Enter pass, and world-space ones by
 * the point from the findCursorHit callback.
 */
#include "physics/CursorEvents.h"

#include <string>

#include "platform/Backend.h"
#include "base/Context.h"
#include "base/Log.h"
#include "display/MainWindow.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "physics/Collider.h"
#include "platform/Input.h"
#include "physics/PhysicsEvents.h"
#include "physics/PhysicsState.h"

namespace {

void FindCursorHit()
{
    // Without an installed callback, the hit falls back to a default CursorHit.
    const auto& findCursorHit = Ctx().physicsEvents->findCursorHit;
    Physics().cursorHit = findCursorHit ? findCursorHit(GetCursorPosition()) : CursorHit{};
}

glm::vec2 PixelCursor()
{
    double x = 0.0, y = 0.0;
    if (MainWindowExists())
        CurrentBackend().GetCursorPos(GetMainWindow().window, &x, &y);
    // Truncates toward zero through long long, so 12.7 becomes 12. With no main window the result
    // is (0, 0).
    return {static_cast<float>(static_cast<long long>(x)), static_cast<float>(static_cast<long long>(y))};
}

bool WorldCursorInside(const Collider* collider)
{
    // Requires the hit to carry a window and uses the strict test, so a cursor on an edge counts
    // as outside.
    return Physics().cursorHit.window && collider->ContainsPointStrict(Physics().cursorHit.world);
}

using CursorHook = void (Component::*)(Collider*);

// A hook reaches every component of the entity, enabled or not.
void CallOnEntity(Entity* entity, CursorHook hook, Collider* collider)
{
    // The size is re-read at each step, so a component that a hook adds to this entity is also
    // reached in the same call.
    for (size_t i = 0; i < entity->components.size(); ++i)
        if (Component* component = entity->components[i])
            (component->*hook)(collider);
}

} // namespace

const CursorHit& CurrentCursorHit() { return Physics().cursorHit; }

glm::vec2 PreviousPixelCursor() { return Physics().previousPixelCursor; }

void UpdateCursorOverExit()
{
    FindCursorHit();
    const glm::vec2 pixel = PixelCursor();
    std::vector<Collider*>& colliders = ColliderList();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        Entity* entity = collider->GetEntity();
        const int state = collider->cursorState;
        // Screen-space boxes are tested against the segment from the previous pixel cursor to the
        // current one, so a fast move across a box still counts as a hit.
        const bool hit = entity->IsWorldSpace ? WorldCursorInside(collider)
                                              : collider->IntersectsSegment(pixel, Physics().previousPixelCursor);
        // JUST_EXITED only decays to OUTSIDE here, with no hook even when the cursor is back over
        // the box. A later Enter pass can then pick it up.
        if (state == CURSOR_JUST_EXITED) {
            collider->cursorState = CURSOR_OUTSIDE;
        } else if (hit) {
            if (collider->isTrigger) {
                Log(entity->name + " OnTriggerCursorOver().");
                CallOnEntity(entity, &Component::OnTriggerCursorOver, collider);
            } else {
                Log(entity->name + " OnCollisionCursorOver().");
                CallOnEntity(entity, &Component::OnCollisionCursorOver, collider);
            }
        } else if (state != CURSOR_OUTSIDE) {
            collider->cursorState = CURSOR_JUST_EXITED;
            if (collider->isTrigger) {
                Log(entity->name + " OnTriggerCursorExit().");
                CallOnEntity(entity, &Component::OnTriggerCursorExit, collider);
            } else {
                Log(entity->name + " OnCollisionCursorExit().");
                CallOnEntity(entity, &Component::OnCollisionCursorExit, collider);
            }
        }
    }
}

void UpdateCursorEnter()
{
    FindCursorHit();
    std::vector<Collider*>& colliders = ColliderList();
    for (size_t i = 0; i < colliders.size(); ++i) {
        Collider* collider = colliders[i];
        // Only the world-space point is tested here, even for screen-space entities.
        if (collider->cursorState != CURSOR_OUTSIDE || !WorldCursorInside(collider))
            continue;
        collider->cursorState = CURSOR_INSIDE;
        Entity* entity = collider->GetEntity();
        if (collider->isTrigger) {
            Log(entity->name + " OnTriggerCursorEnter().");
            CallOnEntity(entity, &Component::OnTriggerCursorEnter, collider);
        } else {
            Log(entity->name + " OnCollisionCursorEnter().");
            CallOnEntity(entity, &Component::OnCollisionCursorEnter, collider);
        }
    }
    // Stored after the Enter pass so that the next over/exit pass tests the path from here to the
    // new cursor.
    Physics().previousPixelCursor = PixelCursor();
}
