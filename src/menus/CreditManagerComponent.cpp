#include "menus/CreditManagerComponent.h"

#include "ecs/ComponentRegistry.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"

static const bool registered =
    RegisterComponent<CreditManagerComponent>("CreditMenuComponent", "CreditManagerComponent", ComponentPass::First);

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
