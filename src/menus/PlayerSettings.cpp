/*
 * Holds the options settings in MenuState and saves each change to the settings file in use.
 * UseSettings adopts a whole Settings, applying the key bindings, sound and comfort choices before
 * recording the path. Remember changes one field and saves the whole set only when the value
 * differs and a path is set.
 */
#include "menus/PlayerSettings.h"

#include <cmath>
#include <cstdio>

#include "audio/Audio.h"
#include "base/Log.h"
#include "render/PostProcess.h"
#include "base/Settings.h"
#include "menus/MenuActions.h"
#include "menus/MenuState.h"
#include "platform/ActionKeys.h"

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
    ApplyComfortSettings(menus.current);
    menus.settingsPath = path;
}

void StopUsingSettingsFile() { Menus().settingsPath.reset(); }

namespace {

// A choice the file already holds is not written again.
template <typename T>
void Remember(T Settings::*member, T value)
{
    MenuState& menus = Menus();
    // The comparison is exact, so a float such as the volume is saved whenever its value differs
    // at all.
    if (menus.current.*member == value)
        return;
    // The value is changed in memory even without a file, so CurrentSettings reflects it.
    menus.current.*member = value;
    if (menus.settingsPath)
        SaveSettingsFile(*menus.settingsPath, menus.current);
}

} // namespace

void RememberSoundOn(bool on) { Remember(&Settings::soundOn, on); }

void RememberDesktop(DesktopChoice choice) { Remember(&Settings::desktop, choice); }

void RememberFrameRate(FrameRateChoice choice) { Remember(&Settings::frameRate, choice); }

// Comfort: the loudness of the whole mix and gentler effects.

void ApplyComfortSettings(const Settings& settings)
{
    char percent[16];
    // The 0..1 volume is logged as a rounded percentage: 0.456 becomes 46.
    std::snprintf(percent, sizeof percent, "%d", static_cast<int>(std::lround(settings.volume * 100.0f)));
    Log(std::string("Volume ") + percent + "%, flashing " + (settings.reduceFlashing ? "reduced" : "full")
        + " as the settings say.");
    // Without an audio system the volume is only logged and kept in the settings.
    if (Audio().audioSystem)
        Audio().audioSystem->SetMasterVolume(settings.volume);
    SetReduceFlashing(settings.reduceFlashing);
}

void RememberVolume(float volume) { Remember(&Settings::volume, volume); }

void RememberReduceFlashing(bool on) { Remember(&Settings::reduceFlashing, on); }

const Settings& CurrentSettings() { return Menus().current; }
