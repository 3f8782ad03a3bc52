#include "menus/MainMenuManagerComponent.h"

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"

void MainMenuManagerComponent::Update()
{
    WireButtonOnce(startButton, startWired, StartGame);
    WireButtonOnce(optionsButton, optionsWired, OpenOptions);
    WireButtonOnce(creditsButton, creditsWired, OpenCredits);
    WireButtonOnce(quitButton, quitWired, OpenQuitConfirm);
}

void MainMenuManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "startButtonID", startButton);
    ReadEntityRef(in, "optionsButtonID", optionsButton);
    ReadEntityRef(in, "creditsButtonID", creditsButton);
    ReadEntityRef(in, "quitButtonID", quitButton);
}

void MainMenuManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "MainMenuManagerComponent";
    out["enabled"] = enabled;
    out["startButtonID"] = ReferenceIdOf(startButton);
    out["optionsButtonID"] = ReferenceIdOf(optionsButton);
    out["creditsButtonID"] = ReferenceIdOf(creditsButton);
    out["quitButtonID"] = ReferenceIdOf(quitButton);
}
