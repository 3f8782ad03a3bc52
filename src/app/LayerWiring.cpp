#include "app/LayerWiring.h"

#include "base/Context.h"
#include "display/MainWindow.h"
#include "ecs/SceneEvents.h"
#include "game/GameEvents.h"
#include "game/ScreenCrack.h"
#include "menus/EndScreens.h"
#include "menus/PlayerProgress.h"
#include "physics/PhysicsEvents.h"
#include "platform/PlatformEvents.h"
#include "render/RenderEvents.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowEvents.h"
#include "windows/WindowInput.h"

void WireLayers(Context& context)
{
    // The player's keys, buttons and cursor come from the main window, once
    // there is one (asking must not make it).
    context.platformEvents->inputWindow = [] { return MainWindowExists() ? GetMainWindow().window : nullptr; };
    // A cleared scene takes its game windows with it.
    context.sceneEvents->cleared = DestroyAllGameWindows;
    // The cursor passes find the cursor through the game window under it.
    context.physicsEvents->findCursorHit = FindCursorHit;
    // A cracked window shows the crack the player's hits give.
    context.windowEvents->crackProgress = PlayerCrackProgress;
    // The player's last hit shows the scene's first lose screen.
    context.gameEvents->playerLost = ShowFirstLoseScreen;
    // Progress for Continue: the highest module reached, forgotten on a win.
    context.gameEvents->moduleEntered = RememberModuleReached;
    context.gameEvents->playerWon = ForgetProgress;
    // RenderEvents::crackSeed stays empty: crack points come from the system's
    // random source (tests fix it).
}
