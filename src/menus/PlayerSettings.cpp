#include "menus/PlayerSettings.h"

#include "base/Log.h"
#include "base/Settings.h"
#include "menus/MenuActions.h"
#include "menus/MenuState.h"
#include "physics/ActionKeys.h"

void UseSettingsFile(const std::string& path) { UseSettings(path, LoadSettingsFile(path)); }

void UseSettings(const std::string& path, const Settings& settings)
{
    MenuState& menus = Menus();
    menus.settingsPath.reset(); // applying the file's choice is not a new choice
    menus.current = settings;
    SetKeyBindings(settings.bindings);
    Log(std::string("Sound ") + (menus.current.soundOn ? "on" : "off") + " as the settings say.");
    if (menus.current.soundOn)
        SoundOn();
    else
        SoundOff();
    menus.settingsPath = path;
}

void StopUsingSettingsFile() { Menus().settingsPath.reset(); }

void RememberSoundOn(bool on)
{
    MenuState& menus = Menus();
    if (!menus.settingsPath || menus.current.soundOn == on)
        return;
    menus.current.soundOn = on;
    SaveSettingsFile(*menus.settingsPath, menus.current);
}

namespace {

// A choice the file already holds is not written again.
template <typename T>
void Remember(T Settings::*member, T value)
{
    MenuState& menus = Menus();
    if (menus.current.*member == value)
        return;
    menus.current.*member = value;
    if (menus.settingsPath)
        SaveSettingsFile(*menus.settingsPath, menus.current);
}

} // namespace

void RememberDesktop(DesktopChoice choice) { Remember(&Settings::desktop, choice); }

void RememberFrameRate(FrameRateChoice choice) { Remember(&Settings::frameRate, choice); }

const Settings& CurrentSettings() { return Menus().current; }
