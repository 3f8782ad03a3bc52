/*
 * Connects the quit confirmation's yes button to QuitApplication and its no button to
 * CloseQuitConfirm, each once, as its Wired flag records. Both references are stored in scene JSON
 * under the name QuitConfirmComponent.
 */
#include "menus/QuitConfirmManagerComponent.h"

#include "display/EndFrame.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"

void QuitConfirmManagerComponent::Update()
{
    WireButtonOnce(yesButton, yesWired, QuitApplication);
    WireButtonOnce(noButton, noWired, CloseQuitConfirm);
}

void QuitConfirmManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "yesButtonID", yesButton);
    ReadEntityRef(in, "noButtonID", noButton);
}

void QuitConfirmManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "QuitConfirmComponent";
    out["enabled"] = enabled;
    out["yesButtonID"] = ReferenceIdOf(yesButton);
    out["noButtonID"] = ReferenceIdOf(noButton);
}
