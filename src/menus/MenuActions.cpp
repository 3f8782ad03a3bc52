/*
 * Implements the menu actions over the window manager, the frame state, the two sound groups and
 * the player settings. Windows and entities are looked up by name on each call, and a missing one
 * turns that step into a no-op. Settings actions apply a change to the running game first and then
 * record it through the Remember functions.
 */
#include "menus/MenuActions.h"

#include <algorithm>
#include <cmath>

#include "audio/Audio.h"
#include "base/FrameState.h"
#include "display/FramePacer.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "render/PostProcess.h"
#include "render/VoronoiCrackPost.h"
#include "game/ModuleManagerComponent.h"
#include "game/ScreenCrack.h"
#include "menus/PlayerProgress.h"
#include "menus/PlayerSettings.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowButton.h"
#include "windows/GameWindowManager.h"

namespace {


void SetGroupsPaused(bool value)
{
    // Either group may be null; the other group is still paused or resumed.
    for (ChannelGroup* group : {Audio().sfxGroup, Audio().musicGroup})
        if (group)
            group->SetPaused(value);
}

void SetGroupsMuted(bool value)
{
    for (ChannelGroup* group : {Audio().sfxGroup, Audio().musicGroup})
        if (group)
            group->SetMute(value);
}


void SetEntityActive(std::string_view entityName, bool active)
{
    if (Entity* entity = FindEntity(entityName))
        entity->SetActive(active);
}

} // namespace

GameWindow* FindMenuWindow(std::string_view name) { return GameWindowManager::Get().FindWindow(name); }

// Only the isOpen flag changes; the window's stacking order is left alone.
void SetOpen(std::string_view windowName, bool open)
{
    if (GameWindow* window = FindMenuWindow(windowName))
        window->isOpen = open;
}

void SetCrackEnabled(bool value)
{
    if (VoronoiCrackPost* crack = MainCrackEffect())
        crack->SetEnabled(value);
}

void TogglePause()
{
    // The flag flips first, so every step below reads the new state. The crack goes off while
    // paused and comes back on resume.
    Frame().paused = !Frame().paused;
    GameWindow* pauseMenu = FindMenuWindow(kPauseMenuWindow);
    if (Frame().paused) {
        SetGroupsPaused(true);
        if (pauseMenu) {
            // Marked on top and raised before it opens, so the pause menu appears above the game
            // window.
            pauseMenu->isOnTop = true;
            GameWindowManager::Get().BringToFront(pauseMenu);
            pauseMenu->isOpen = true;
        }
    } else {
        SetGroupsPaused(false);
        if (pauseMenu)
            pauseMenu->isOpen = false;
    }
    SetCrackEnabled(!Frame().paused);
}

void StartGame() { StartAtModule(1); }

void ContinueGame()
{
    if (const std::optional<int> module = ContinueModule())
        StartAtModule(*module);
}

void StartAtModule(int module)
{
    // Resuming first unpauses sound and closes the pause menu. This matters because
    // ReturnToMainMenu leaves the game paused.
    if (Frame().paused)
        TogglePause();
    SetOpen(kMainMenuWindow, false);
    GameWindow* game = FindMenuWindow(kGameWindow);
    if (game)
        game->isOpen = true;
    SetEntityActive(kPlayerCharacter, true);
    // Reset on every start, so a window dragged during an earlier game comes back to where the
    // scene puts it.
    if (game)
        game->position = game->startPosition; // where the scene puts it
    // The whole module, not only its manager's reset: after a return to the
    // main menu from another module, this one must be the active one again.
    EnterModule(module);
}

void OpenSubMenu(std::string_view windowName)
{
    GameWindow* window = FindMenuWindow(windowName);
    if (!window)
        return;
    GameWindowManager::Get().BringToFront(window);
    // One close button is enough: every further one would sit on the first.
    if (window->buttons.empty())
        AddCloseButton(*window);
    window->isOpen = true;
}

void OpenOptions() { OpenSubMenu(kOptionMenuWindow); }

void OpenCredits()
{
    ShowCreditsPeople();
    OpenSubMenu(kCreditsMenuWindow);
}

void OpenHowToPlay() { OpenSubMenu(kHowToPlayMenuWindow); }
void OpenQuitConfirm() { OpenSubMenu(kQuitConfirmMenuWindow); }
void CloseQuitConfirm() { SetOpen(kQuitConfirmMenuWindow, false); }

void ReturnToMainMenu()
{
    if (GameWindow* mainMenu = FindMenuWindow(kMainMenuWindow)) {
        GameWindowManager::Get().BringToFront(mainMenu);
        mainMenu->isOpen = true;
    }
    SetOpen(kPauseMenuWindow, false);
}

void ShowCreditsPeople()
{
    SetEntityActive(kCreditsPeopleImage, true);
    SetEntityActive(kCreditsCopyrightImage, false);
}

void ShowCreditsCopyright()
{
    SetEntityActive(kCreditsPeopleImage, false);
    SetEntityActive(kCreditsCopyrightImage, true);
}

void SoundOn()
{
    SetGroupsMuted(false);
    RememberSoundOn(true);
}

void SoundOff()
{
    SetGroupsMuted(true);
    RememberSoundOn(false);
}

namespace {

void ChooseDesktop(DesktopChoice choice)
{
    // Only a different choice is applied, but it is remembered either way.
    if (CurrentSettings().desktop != choice)
        SetDesktopChoice(choice);
    RememberDesktop(choice);
}

void ChooseFrameRate(FrameRateChoice choice)
{
    // Unlike the desktop choice, the frame rate is applied every time, even when it is unchanged.
    SetFrameRateChoice(choice);
    RememberFrameRate(choice);
}

} // namespace

void ShowMyDesktop() { ChooseDesktop(DesktopChoice::Capture); }
void ShowDrawnDesktop() { ChooseDesktop(DesktopChoice::Drawn); }
void VsyncOn() { ChooseFrameRate(FrameRateChoice::Display); }
void VsyncOff() { ChooseFrameRate(FrameRateChoice::Unlimited); }

// Comfort.

void ChooseVolume(float volume)
{
    // Whole percent, as the file keeps it.
    volume = std::round(std::clamp(volume, 0.0f, 1.0f) * 100.0f) / 100.0f;
    // For example, 0.456 becomes round(45.6)/100 = 0.46 and 1.3 clamps to 1.0. The master volume
    // is set only when an audio system exists, but the value is remembered regardless.
    if (Audio().audioSystem)
        Audio().audioSystem->SetMasterVolume(volume);
    RememberVolume(volume);
}

void ReduceFlashingOn()
{
    SetReduceFlashing(true);
    RememberReduceFlashing(true);
}

void ReduceFlashingOff()
{
    SetReduceFlashing(false);
    RememberReduceFlashing(false);
}
