/*
 * Connects the pause menu's six buttons to their menu actions, each once, as its Wired flag
 * records. The button references move to and from scene JSON as ids. Resume reuses TogglePause,
 * the same action Escape triggers.
 */
#include "menus/PauseManagerComponent.h"

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"

void PauseManagerComponent::Update()
{
    WireButtonOnce(resumeButton, resumeWired, TogglePause);
    WireButtonOnce(optionsButton, optionsWired, OpenOptions);
    WireButtonOnce(howToPlayButton, howToPlayWired, OpenHowToPlay);
    WireButtonOnce(creditsButton, creditsWired, OpenCredits);
    WireButtonOnce(quitButton, quitWired, OpenQuitConfirm);
    WireButtonOnce(mainMenuButton, mainMenuWired, ReturnToMainMenu);
}

void PauseManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "resumeButtonID", resumeButton);
    ReadEntityRef(in, "optionsButtonID", optionsButton);
    ReadEntityRef(in, "howToPlayButtonID", howToPlayButton);
    ReadEntityRef(in, "creditsButtonID", creditsButton);
    ReadEntityRef(in, "quitButtonID", quitButton);
    ReadEntityRef(in, "mainMenuButtonID", mainMenuButton);
}

void PauseManagerComponent::to_json(nlohmann::json& out) const
{
    // Here the written name equals the class name, unlike in the options and quit-confirm
    // components.
    out["componentName"] = "PauseManagerComponent";
    out["enabled"] = enabled;
    out["resumeButtonID"] = ReferenceIdOf(resumeButton);
    out["optionsButtonID"] = ReferenceIdOf(optionsButton);
    out["howToPlayButtonID"] = ReferenceIdOf(howToPlayButton);
    out["creditsButtonID"] = ReferenceIdOf(creditsButton);
    out["quitButtonID"] = ReferenceIdOf(quitButton);
    out["mainMenuButtonID"] = ReferenceIdOf(mainMenuButton);
}
