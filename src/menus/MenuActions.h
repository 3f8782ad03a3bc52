// What the menu buttons and the menu keys do. Each action is a parameterless
// function so it can be stored as a button's click action. The menus are
// ordinary game windows found by name; a name the window manager does not
// know leaves the action nothing to open or close.
#pragma once
#include <string_view>

class GameWindow;

// Window and entity names the menus look up.
inline constexpr const char* kMainMenuWindow = "MainMenuWindow";
inline constexpr const char* kPauseMenuWindow = "PauseMenuWindow";
inline constexpr const char* kOptionMenuWindow = "OptionMenuWindow";
inline constexpr const char* kCreditsMenuWindow = "CreditsMenuWindow";
inline constexpr const char* kHowToPlayMenuWindow = "HowToPlayMenuWindow";
inline constexpr const char* kQuitConfirmMenuWindow = "QuitConfirmMenuWindow";
inline constexpr const char* kGameWindow = "GameWindow";
inline constexpr const char* kWinScreenWindow = "WinScreenWindow";
inline constexpr const char* kLoseScreenWindow = "LoseScreenWindow";
inline constexpr const char* kCreditsPeopleImage = "CreditsPeopleImage";
inline constexpr const char* kCreditsCopyrightImage = "CreditsCopyrightImage";
inline constexpr const char* kPlayerCharacter = "PlayerCharacter";

// The window of that exact name, or null.
GameWindow* FindMenuWindow(std::string_view name);
// Opens or closes the named window, if there is one.
void SetOpen(std::string_view windowName, bool open);
// The main window's screen crack on or off (hidden while paused and on the
// end screens).
void SetCrackEnabled(bool value);

// Flips `paused`: pauses or resumes both sound groups and opens the pause menu
// in the front layer, or closes it.
void TogglePause();
// Leaves the menus for the game: resumes if paused, closes the main menu,
// opens the game window at its start place, activates the player and enters
// module 1 (spawn point, no pop-ups, no tool windows).
void StartGame();
// The same into module 1 to 3: its windows, its spawn point.
void StartAtModule(int module);
// Into the highest module reached, when there is one (else nothing).
void ContinueGame();
// Brings the window to the front, gives it a title-bar close button and opens it.
void OpenSubMenu(std::string_view windowName);
void OpenOptions();
// Always starts on the people page.
void OpenCredits();
void OpenHowToPlay();
void OpenQuitConfirm();
void CloseQuitConfirm();
// Main menu open in front, pause menu closed; the game stays paused.
void ReturnToMainMenu();
void ShowCreditsPeople();
void ShowCreditsCopyright();
// Un-mute and mute "sfx" and "music" together; the choice is remembered in
// the settings file when one is in use.
void SoundOn();
void SoundOff();
// The desktop behind the windows: the player's own, or our drawn one.
void ShowMyDesktop();
void ShowDrawnDesktop();
// Frames at most at the monitor's refresh rate, or as fast as they come.
void VsyncOn();
void VsyncOff();
// The loudness of the whole mix, 0..1 in whole percent; muting stays SoundOff's.
void ChooseVolume(float volume);
// The shock wave and the cracked screen without, or with, their flashes.
void ReduceFlashingOn();
void ReduceFlashingOff();
