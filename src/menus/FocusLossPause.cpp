#include "menus/FocusLossPause.h"

#include "base/FrameState.h"
#include "display/WindowFocus.h"
#include "ecs/Entity.h"
#include "menus/MenuActions.h"
#include "windows/GameWindow.h"

namespace {
bool IsOpen(const char* windowName)
{
    const GameWindow* window = FindMenuWindow(windowName);
    return window && window->isOpen;
}
} // namespace

bool HunterInPlay()
{
    const Entity* player = FindEntity(kPlayerCharacter);
    return player && player->IsActive() && !Frame().paused && !IsOpen(kMainMenuWindow) && !IsOpen(kWinScreenWindow)
           && !IsOpen(kLoseScreenWindow);
}

void PauseOnFocusLoss()
{
    // Taken even when not playing: a loss in the menus is spent there and
    // does not pause a game started later.
    if (TakeFocusLossPause() && HunterInPlay())
        TogglePause();
}
