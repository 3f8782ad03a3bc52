// The player's settings, remembered across runs in
// $XDG_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json (else under
// $HOME/.config). A missing or unreadable file gives the defaults; a write
// goes to a temporary file renamed into place, so a crash mid-write never
// leaves a broken file behind.
#pragma once
#include <optional>
#include <string>

struct Settings {
    bool soundOn = true;
};

// The settings file's path; null when neither variable names an absolute path.
std::optional<std::string> DefaultSettingsPath();

// The file's settings. A missing file gives the defaults with one log line; a
// file that cannot be read or is not a settings object gives the defaults
// with one warning naming it. Keys it does not know are ignored.
Settings LoadSettingsFile(const std::string& path);
// Writes the settings, making the folder and its parents. False, with one
// warning naming the file, when it cannot be written; the old file stays.
bool SaveSettingsFile(const std::string& path, const Settings& settings);
