/*
 * Maps a 0..1 value to the knob's x offset within ±halfTravel of the track, and maps cursor x back
 * to a value. SetValue only shows a value. Choose, reached through Nudge, ChooseAt, a press on the
 * track and the drag that follows, also reports the change to onChange. A press sets dragging and
 * remembers its window, and Update keeps following the cursor until the button is released.
 */
#include "menus/SliderComponent.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ecs/Entity.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "physics/CursorEvents.h"
#include "platform/Input.h"

void SliderComponent::SetValue(float v)
{
    // NaN becomes 0 and anything else is clamped, so 1.3 shows as 1.
    value = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f);
    PlaceKnob(); // the knob may have come after the value (the scene's order)
}

void SliderComponent::Choose(float v)
{
    const float before = value;
    SetValue(v);
    // onChange fires only on a real change, so pressing right when already at 1 reports nothing.
    if (value != before && onChange)
        onChange(value);
}

void SliderComponent::Nudge(int direction)
{
    // Whole steps, so that a few presses land on 0 and 1 exactly.
    const float steps = std::round(value / step) + static_cast<float>(direction);
    Choose(steps * step);
}

void SliderComponent::ChooseAt(float worldX)
{
    const float centre = entity->transform.WorldPosition().x;
    // This is the inverse of PlaceKnob. With halfTravel 1 and the track centre at x 2, a cursor at
    // x 2.5 gives 0.5 / 2 + 0.5 = 0.75.
    Choose((worldX - centre) / (2.0f * halfTravel) + 0.5f);
}

void SliderComponent::PlaceKnob()
{
    if (!knob)
        return;
    // The knob's x is local to the track: a value of 0.75 with halfTravel 1 gives x 0.5.
    const float x = (value - 0.5f) * 2.0f * halfTravel;
    // An unchanged x skips the transform recalculation, since SetValue may be called every frame.
    if (knob->transform.position.x == x)
        return;
    knob->transform.position.x = x;
    knob->transform.RecalculateTransform();
}

void SliderComponent::Start() { PlaceKnob(); }

void SliderComponent::OnCollisionCursorOver(Collider*)
{
    if (GetMouseButtonState() != MOUSE_PRESSED)
        return;
    dragging = true;
    dragWindow = CurrentCursorHit().window;
    ChooseAt(CurrentCursorHit().world.x);
}

// The drag goes on beside the track, as long as the cursor stays in its window.
void SliderComponent::Update()
{
    if (!dragging)
        return;
    const int left = GetMouseButtonState();
    // Any state other than pressed or held ends the drag.
    if (left != MOUSE_PRESSED && left != MOUSE_HELD) {
        dragging = false;
        dragWindow = nullptr;
        return;
    }
    const CursorHit& hit = CurrentCursorHit();
    // While the cursor is outside the drag's window, the knob stays put but the drag does not end.
    if (hit.window && hit.window == dragWindow)
        ChooseAt(hit.world.x);
}

void SliderComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "knobID", knob);
    ReadFloat(in, "halfTravel", halfTravel);
    ReadFloat(in, "step", step);
    // Non-positive or NaN values fall back to the defaults, because Nudge divides by step and
    // ChooseAt divides by halfTravel.
    if (!(halfTravel > 0.0f))
        halfTravel = 1.0f;
    if (!(step > 0.0f && step <= 1.0f))
        step = 0.05f;
}

void SliderComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "SliderComponent";
    out["enabled"] = enabled;
    out["knobID"] = ReferenceIdOf(knob);
    out["halfTravel"] = halfTravel;
    out["step"] = step;
}
