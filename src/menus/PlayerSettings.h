// The options menu's choices, kept in the settings file so the next run
// starts the way the player left it. The settings read at start-up live in
// the engine's menu state (menus/MenuState.h) once the game is running.
#pragma once
#include <string>

#include "base/Settings.h"

// Reads the file and applies its sound choice; from then on every choice
// made in the options menu is written there at once.
void UseSettingsFile(const std::string& path);
// The same with the file already read.
void UseSettings(const std::string& path, const Settings& settings);
// Choices are no longer written anywhere.
void StopUsingSettingsFile();
// Writes the choice to the settings file in use, if there is one.
void RememberSoundOn(bool on);
void RememberDesktop(DesktopChoice choice);
void RememberFrameRate(FrameRateChoice choice);
// Comfort: sets the mix's loudness and the effects' flashing as `settings` say.
void ApplyComfortSettings(const Settings& settings);
void RememberVolume(float volume);
void RememberReduceFlashing(bool on);
// The settings as they stand now.
const Settings& CurrentSettings();
