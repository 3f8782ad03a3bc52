/*
 * Wires the title menu's five buttons to their menu actions on the first update. Every frame it
 * shows the Continue button only while ContinueModule reports a module to resume.
 */
#include "menus/MainMenuManagerComponent.h"

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"
#include "menus/PlayerProgress.h"
#include "ecs/Entity.h"

void MainMenuManagerComponent::Update()
{
    WireButtonOnce(startButton, startWired, StartGame);
    WireButtonOnce(optionsButton, optionsWired, OpenOptions);
    WireButtonOnce(creditsButton, creditsWired, OpenCredits);
    WireButtonOnce(quitButton, quitWired, OpenQuitConfirm);
    WireButtonOnce(continueButton, continueWired, ContinueGame);
    // A hidden button still hears the cursor; ContinueGame then does nothing.
    if (continueButton) {
        // Checked every frame, because progress can appear, or be forgotten when the game is won,
        // while the menu is up.
        const bool shown = ContinueModule().has_value();
        // Comparing with ActiveSelf first means SetActive is called only when the state actually
        // changes.
        if (continueButton->ActiveSelf != shown)
            continueButton->SetActive(shown);
    }
}

void MainMenuManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "startButtonID", startButton);
    ReadEntityRef(in, "optionsButtonID", optionsButton);
    ReadEntityRef(in, "creditsButtonID", creditsButton);
    ReadEntityRef(in, "quitButtonID", quitButton);
    ReadEntityRef(in, "continueButtonID", continueButton);
}

void MainMenuManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "MainMenuManagerComponent";
    out["enabled"] = enabled;
    out["startButtonID"] = ReferenceIdOf(startButton);
    out["optionsButtonID"] = ReferenceIdOf(optionsButton);
    out["creditsButtonID"] = ReferenceIdOf(creditsButton);
    out["quitButtonID"] = ReferenceIdOf(quitButton);
    out["continueButtonID"] = ReferenceIdOf(continueButton);
}
