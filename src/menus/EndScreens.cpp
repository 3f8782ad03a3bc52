#include "menus/EndScreens.h"

#include "audio/AudioComponent.h"
#include "ecs/EntitySearch.h"
#include "game/ModuleManagerComponent.h"
#include "game/PopUpManager.h"
#include "menus/EndScreenComponents.h"
#include "menus/MenuActions.h"
#include "menus/PlayerProgress.h"

namespace {

// Back from an end screen into the game: that screen closed, the game window
// open, the crack on again but healed and the hits forgotten.
void BackToGame(const char* endWindow)
{
    SetOpen(endWindow, false);
    SetOpen(kGameWindow, true);
    SetCrackEnabled(true);
    ClearPlayerHits();
}

template <class T>
void ShowFirst()
{
    if (Entity* entity = FindFirstEntityWith<T>())
        ShowEndScreen(*GetComponent<T>(entity));
}

} // namespace

void ShowEndScreen(EndScreenComponent& screen)
{
    for (const char* name : {kGameWindow, kEmfWindow, kEmpWindow, kInventoryWindow})
        SetOpen(name, false);
    // Nor hints beside the page: what they say is for a game that has ended.
    CloseAllPopUps();
    SetOpen(screen.WindowName(), true);
    SetCrackEnabled(false);
    if (AudioComponent* jingle = GetComponent<AudioComponent>(screen.entity))
        jingle->Play();
}

void ShowLoseScreen(LoseScreenComponent& screen) { ShowEndScreen(screen); }
void ShowWinScreen(WinScreenComponent& screen)
{
    ForgetProgress(); // won: nothing to continue
    ShowEndScreen(screen);
}
void ShowFirstLoseScreen() { ShowFirst<LoseScreenComponent>(); }
void ShowFirstWinScreen() { ShowFirst<WinScreenComponent>(); }

void RetryModule()
{
    for (int module = 1; module <= 3; ++module)
        if (ModuleManagerComponent* manager = GetModuleManager(module); manager && manager->entity->IsActive()) {
            ResetEntity(manager->entity);
            break;
        }
    BackToGame(kLoseScreenWindow);
}

void RestartFromModule1()
{
    ModuleManagerComponent* first = GetModuleManager(1);
    if (first) {
        first->entity->SetActive(true);
        for (int module = 2; module <= 3; ++module)
            if (ModuleManagerComponent* manager = GetModuleManager(module))
                manager->entity->SetActive(false);
        ResetEntity(first->entity);
    }
    BackToGame(kWinScreenWindow);
}
