// The player's settings, remembered across runs in
// $XDG_CONFIG_HOME/Quillmere/Gloomcatcher/settings.json (else under
// $HOME/.config). A missing or unreadable file gives the defaults; a write
// goes to a temporary file renamed into place, so a crash mid-write never
// leaves a broken file behind.
#pragma once
#include <optional>
#include <string>

#include "base/KeyBindings.h"

// Where the background picture comes from: the player's own desktop when it
// can be read, or always our drawn one (for players who stream or record).
enum class DesktopChoice { Capture, Drawn };
// How often frames are presented: at most the monitor's refresh rate, or as
// fast as the machine goes (benchmarks, and players who want it).
enum class FrameRateChoice { Display, Unlimited };

struct Settings {
    bool soundOn = true;
    DesktopChoice desktop = DesktopChoice::Capture;
    std::string monitor; // empty: the monitor the pointer is on at start
    FrameRateChoice frameRate = FrameRateChoice::Display;
    bool pauseOnFocusLoss = true;

    // Comfort: the whole output's loudness (0..1, muting is soundOn's), and
    // the shock wave and the cracked screen drawn without their flashes.
    float volume = 1.0f;
    bool reduceFlashing = false;

    // The Controls page's keys and pad buttons ("keys", "pad").
    KeyBindings bindings = DefaultKeyBindings();
};

// The words the file uses for the choices.
const char* DesktopChoiceName(DesktopChoice choice);
const char* FrameRateChoiceName(FrameRateChoice choice);

// The settings file's path; null when neither variable names an absolute path.
std::optional<std::string> DefaultSettingsPath();

// The file's settings. A missing file gives the defaults with one log line; a
// file that cannot be read or is not a settings object gives the defaults
// with one warning naming it. A known key with a value it cannot take keeps
// that key's default, with one warning naming the file and the key; keys it
// does not know are ignored.
Settings LoadSettingsFile(const std::string& path);
// Writes the settings, making the folder and its parents; keys of the old file
// this build does not know are kept. False, with one warning naming the file,
// when it cannot be written; the old file stays.
bool SaveSettingsFile(const std::string& path, const Settings& settings);
