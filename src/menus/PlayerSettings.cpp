#include "menus/PlayerSettings.h"

#include <optional>

#include "base/Log.h"
#include "base/Settings.h"
#include "menus/MenuActions.h"

namespace {

std::optional<std::string> settingsPath;
Settings current;

} // namespace

void UseSettingsFile(const std::string& path) { UseSettings(path, LoadSettingsFile(path)); }

void UseSettings(const std::string& path, const Settings& settings)
{
    settingsPath.reset(); // applying the file's choice is not a new choice
    current = settings;
    Log(std::string("Sound ") + (current.soundOn ? "on" : "off") + " as the settings say.");
    if (current.soundOn)
        SoundOn();
    else
        SoundOff();
    settingsPath = path;
}

void StopUsingSettingsFile() { settingsPath.reset(); }

void RememberSoundOn(bool on)
{
    if (!settingsPath || current.soundOn == on)
        return;
    current.soundOn = on;
    SaveSettingsFile(*settingsPath, current);
}

namespace {

// A choice the file already holds is not written again.
template <typename T>
void Remember(T Settings::*member, T value)
{
    if (current.*member == value)
        return;
    current.*member = value;
    if (settingsPath)
        SaveSettingsFile(*settingsPath, current);
}

} // namespace

void RememberDesktop(DesktopChoice choice) { Remember(&Settings::desktop, choice); }

void RememberFrameRate(FrameRateChoice choice) { Remember(&Settings::frameRate, choice); }

const Settings& CurrentSettings() { return current; }
