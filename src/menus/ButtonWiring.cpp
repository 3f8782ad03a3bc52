/*
 * Installs click actions into ButtonComponents, either directly or guarded by a flag the caller
 * owns so that the assignment happens on the first call only.
 */
#include "menus/ButtonWiring.h"

#include "ecs/Component.h"
#include "physics/ButtonComponent.h"

void WireOwnButton(Entity* entity, const std::function<void()>& action)
{
    if (!entity)
        return;
    if (ButtonComponent* button = GetComponent<ButtonComponent>(entity))
        button->onClick = action;
}

void WireButtonOnce(Entity* button, bool& wired, const std::function<void()>& action)
{
    if (wired)
        return;
    WireOwnButton(button, action);
    wired = true;
}
