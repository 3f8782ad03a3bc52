#include "menus/CreditManagerComponent.h"

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"

void CreditManagerComponent::Update()
{
    WireButtonOnce(peopleNextButton, peopleNextWired, ShowCreditsCopyright);
    WireButtonOnce(copyrightNextButton, copyrightNextWired, ShowCreditsPeople);
}

void CreditManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "creditsPeopleNextButtonID", peopleNextButton);
    ReadEntityRef(in, "creditsCopyrightNextButtonID", copyrightNextButton);
    ReadEntityRef(in, "creditsPeopleID", peoplePage);
    ReadEntityRef(in, "creditsCopyrightID", copyrightPage);
}

// Writes the same keys that from_json reads, under the scene name CreditMenuComponent, so
// from_json can read the result back.
void CreditManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "CreditMenuComponent";
    out["enabled"] = enabled;
    out["creditsPeopleNextButtonID"] = ReferenceIdOf(peopleNextButton);
    out["creditsCopyrightNextButtonID"] = ReferenceIdOf(copyrightNextButton);
    out["creditsPeopleID"] = ReferenceIdOf(peoplePage);
    out["creditsCopyrightID"] = ReferenceIdOf(copyrightPage);
}
