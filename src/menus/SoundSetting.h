// The sound choice of the options menu, kept in the settings file so the
// next run starts the way the player left it.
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
