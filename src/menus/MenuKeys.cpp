#include "menus/MenuKeys.h"

#include <GLFW/glfw3.h>

#include "base/FrameState.h"
#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"
#include "game/GameSlots.h"
#include "game/ModuleManagerComponent.h"
#include "menus/ControlsCapture.h"
#include "menus/EndScreens.h"
#include "menus/MenuActions.h"
#include "menus/MenuNavigation.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"
#include "physics/SquareColliderComponent.h"
#include "windows/GameWindow.h"

namespace {

bool IsOpen(const GameWindow* window) { return window && window->isOpen; }

bool Pressed(int key) { return GetKeyState(key) == KEY_PRESSED; }

// Escape: nothing on an end screen; while paused it first closes the
// sub-menus, and only when none is open does it resume.
void HandleEscape()
{
    if (IsOpen(FindMenuWindow(kWinScreenWindow)) || IsOpen(FindMenuWindow(kLoseScreenWindow)))
        return;
    GameWindow* subMenus[] = {
        FindMenuWindow(kHowToPlayMenuWindow),
        FindMenuWindow(kOptionMenuWindow),
        FindMenuWindow(kCreditsMenuWindow),
        FindMenuWindow(kQuitConfirmMenuWindow),
        FindMenuWindow(kControlsMenuWindow),
    };
    bool subMenuOpen = false;
    for (const GameWindow* window : subMenus)
        subMenuOpen = subMenuOpen || IsOpen(window);
    if (Frame().paused && subMenuOpen) {
        for (GameWindow* window : subMenus)
            if (window)
                window->isOpen = false;
        return;
    }
    TogglePause();
}

// I: the player ignores ghosts, respawn points and the win trigger.
// C: the player's box collider off or on, so it walks through walls.
void HandlePlayerKeys()
{
    Entity* player = FindFirstEntityWith<CharacterControllerComponent>();
    if (!player)
        return;
    if (Pressed(GLFW_KEY_I)) {
        CharacterControllerComponent* controller = GetComponent<CharacterControllerComponent>(player);
        controller->isInvulnerable = !controller->isInvulnerable;
    }
    if (Pressed(GLFW_KEY_C)) {
        bool& collision = Game().playerCollisionEnabled;
        collision = !collision;
        if (SquareColliderComponent* collider = GetComponent<SquareColliderComponent>(player))
            collider->SetEnabled(collision);
    }
}

} // namespace

void HandleMenuKeys()
{
    // The Controls page waiting for a key has this frame's keys.
    if (CaptureBinding())
        return;
    if (ActionPressed(GameAction::Pause))
        HandleEscape();
    HandlePlayerKeys();
    if (Pressed(GLFW_KEY_H))
        ShowFirstLoseScreen();
    if (Pressed(GLFW_KEY_G))
        ShowFirstWinScreen();
    // 1 to 3: jump to that module, each key in its turn.
    const int moduleKeys[] = {GLFW_KEY_1, GLFW_KEY_2, GLFW_KEY_3};
    for (int module = 1; module <= 3; ++module)
        if (Pressed(moduleKeys[module - 1]))
            EnterModule(module);
    NavigateMenus();
}
