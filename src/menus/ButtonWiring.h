// Installing menu actions into buttons. A manager wires each of its buttons on
// its first update only: a missing reference, or an entity without a
// ButtonComponent, leaves that button without an action for good.
#pragma once
#include <functional>

class Entity;

// While `wired` is false: stores `action` as the click action of the
// ButtonComponent on `button` (if there is one), then sets `wired`.
void WireButtonOnce(Entity* button, bool& wired, const std::function<void()>& action);
// Stores `action` in the ButtonComponent of `entity`, if it has one.
void WireOwnButton(Entity* entity, const std::function<void()>& action);
