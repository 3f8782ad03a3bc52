#include "menus/MenuKeys.h"

#include <GLFW/glfw3.h>

#include "base/FrameState.h"
#include "menus/MenuActions.h"
#include "physics/Input.h"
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
    };
    bool subMenuOpen = false;
    for (const GameWindow* window : subMenus)
        subMenuOpen = subMenuOpen || IsOpen(window);
    if (paused && subMenuOpen) {
        for (GameWindow* window : subMenus)
            if (window)
                window->isOpen = false;
        return;
    }
    TogglePause();
}

} // namespace

void HandleMenuKeys()
{
    if (Pressed(GLFW_KEY_ESCAPE))
        HandleEscape();
    // The debug keys (I, C, H, G, 1 to 3) act on the player, the end screens
    // and the modules, and are handled here once those exist.
}
