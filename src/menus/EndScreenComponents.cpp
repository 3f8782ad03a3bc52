/*
 * Shared behaviour of the lose and win screens. Each subclass supplies only its window name, scene
 * name and restart action, and the base Update, from_json and to_json work through those. Update
 * raises the screen's window every frame unless the quit question is open.
 */
#include "menus/EndScreenComponents.h"

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/EndScreens.h"
#include "menus/MenuActions.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"


void EndScreenComponent::Update()
{
    GameWindowManager& windows = GameWindowManager::Get();
    // Not over the quit question its own Quit button opened, or that
    // question would sit hidden behind the screen.
    const GameWindow* question = windows.FindWindow(kQuitConfirmMenuWindow);
    if (!question || !question->isOpen)
        windows.BringToFront(windows.FindWindow(WindowName()));
    // RestartAction is virtual, so this one call wires RetryModule on the lose screen and
    // RestartFromModule1 on the win screen.
    WireButtonOnce(restartButton, restartWired, RestartAction());
    WireButtonOnce(quitButton, quitWired, OpenQuitConfirm);
}

void EndScreenComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "restartButtonID", restartButton);
    ReadEntityRef(in, "quitButtonID", quitButton);
}

const char* LoseScreenComponent::WindowName() const { return kLoseScreenWindow; }
EndScreenAction LoseScreenComponent::RestartAction() const { return RetryModule; }

const char* WinScreenComponent::WindowName() const { return kWinScreenWindow; }
EndScreenAction WinScreenComponent::RestartAction() const { return RestartFromModule1; }

void EndScreenComponent::to_json(nlohmann::json& out) const
{
    // SceneName supplies componentName, so one writer serves both subclasses.
    out["componentName"] = SceneName();
    out["enabled"] = enabled;
    out["restartButtonID"] = ReferenceIdOf(restartButton);
    out["quitButtonID"] = ReferenceIdOf(quitButton);
}
