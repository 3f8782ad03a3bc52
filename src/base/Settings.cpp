/*
 * Reads and writes the player's settings as a JSON object, using the same key names and choice
 * words in both directions. LoadSettingsFile falls back to Settings{} as a whole only when the
 * file is absent, unreadable, not JSON or not an object. After that each known key is checked on
 * its own, so one bad value costs only that key. SaveSettingsFile starts from the old file's
 * object when it parses, overwrites the keys it knows, keeps the rest, and then replaces the file
 * in one call. DesktopChoiceName and FrameRateChoiceName supply the words that both directions
 * compare and write.
 */
#include "base/Settings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/AppData.h"
#include "base/FileRead.h"
#include "base/FileWrite.h"
#include "base/Log.h"

namespace {

Settings Defaults(const std::string& path, const std::string& why)
{
    Warning("The settings file " + path + " " + why + "; using the defaults.");
    return Settings{};
}

} // namespace

const char* DesktopChoiceName(DesktopChoice choice)
{
    return choice == DesktopChoice::Drawn ? "drawn" : "capture";
}

const char* FrameRateChoiceName(FrameRateChoice choice)
{
    return choice == FrameRateChoice::Unlimited ? "unlimited" : "display";
}

std::optional<std::string> DefaultSettingsPath()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // Only an absolute value is taken: XDG_CONFIG_HOME set to "cfg" or left empty falls back to
    // HOME, and HOME=/home/p gives /home/p/.config/Quillmere/Gloomcatcher/settings.json.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/')
            return std::nullopt;
        base = std::string(home) + "/.config";
    }
    return base + "/Quillmere/Gloomcatcher/settings.json";
}

Settings LoadSettingsFile(const std::string& path)
{
    if (KindOfFile(path) == FileKind::Missing) {
        Log("No settings file at " + path + "; using the defaults.");
        return Settings{};
    }
    // Not through a stream: a FIFO in the file's place would block the start.
    std::string text, reason;
    if (!ReadWholeFile(path, text, reason))
        return Defaults(path, "cannot be read (" + reason + ")");
    // Parsing without exceptions yields a discarded value on bad text, which the next test
    // catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Defaults(path, "is not JSON");
    if (!json.is_object())
        return Defaults(path, "is not a JSON object");
    Settings settings;
    // Each key on its own: a value it cannot take keeps that key's default.
    const auto badValue = [&](const char* key, const std::string& takes) {
        Warning("The settings file " + path + " has a \"" + key + "\" that is not " + takes
                + "; using its default.");
    };
    // A missing key leaves the default with no message; a present key that is not a boolean, such
    // as "yes" or 1, keeps the default and warns.
    const auto readBool = [&](const char* key, bool& out) {
        const auto value = json.find(key);
        if (value == json.end())
            return;
        if (value->is_boolean())
            out = value->get<bool>();
        else
            badValue(key, "true or false");
    };
    // A choice of two, by the words the file uses for them.
    const auto readChoice = [&](const char* key, auto& out, auto first, auto second, auto nameOf) {
        const auto value = json.find(key);
        if (value == json.end())
            return;
        // The JSON value is compared with a C string, so only a string equal to the word matches;
        // a number, or an unknown word such as "fast", warns and keeps the default.
        if (*value == nameOf(first))
            out = first;
        else if (*value == nameOf(second))
            out = second;
        else
            badValue(key, std::string("\"") + nameOf(first) + "\" or \"" + nameOf(second) + "\"");
    };
    readBool("soundOn", settings.soundOn);
    readChoice("desktop", settings.desktop, DesktopChoice::Capture, DesktopChoice::Drawn, DesktopChoiceName);
    if (auto monitor = json.find("monitor"); monitor != json.end()) {
        // A name longer than any monitor's is not a monitor's.
        if (monitor->is_string() && monitor->get_ref<const std::string&>().size() <= 256)
            settings.monitor = monitor->get<std::string>();
        else
            badValue("monitor", "a monitor's name");
    }
    readChoice("frameRate", settings.frameRate, FrameRateChoice::Display, FrameRateChoice::Unlimited,
               FrameRateChoiceName);
    readBool("pauseOnFocusLoss", settings.pauseOnFocusLoss);
    // Comfort keys.
    if (auto volume = json.find("volume"); volume != json.end()) {
        // A value that is not a number becomes -1 so that the one range test rejects it; 0.5 is
        // taken, while 1.5 and "loud" keep 1.0.
        const double value = volume->is_number() ? volume->get<double>() : -1.0;
        if (value >= 0.0 && value <= 1.0)
            settings.volume = static_cast<float>(value);
        else
            badValue("volume", "a number from 0 to 1");
    }
    readBool("reduceFlashing", settings.reduceFlashing);
    // The Controls page's keys.
    ReadKeyBindings(json, path, settings.bindings);
    return settings;
}

bool SaveSettingsFile(const std::string& path, const Settings& settings)
{
    std::string special;
    if (IsSpecialFile(path, special)) {
        // Whatever the player put there stays; only a regular file is replaced.
        Warning("Could not write the settings file " + path + " (" + special
                + "); the choice lasts until the game ends.");
        return false;
    }
    // Keys a later build wrote stay for it.
    nlohmann::json json = nlohmann::json::object();
    {
        std::string old, reason;
        // A missing, unreadable or non-object old file leaves the empty object, so the file is
        // rebuilt from the known keys alone.
        if (ReadWholeFile(path, old, reason)) {
            nlohmann::json previous = nlohmann::json::parse(old, nullptr, false);
            if (previous.is_object())
                json = std::move(previous);
        }
    }
    json["soundOn"] = settings.soundOn;
    json["desktop"] = DesktopChoiceName(settings.desktop);
    // An empty monitor is stored as no key at all, which LoadSettingsFile reads back as the empty
    // default.
    if (settings.monitor.empty())
        json.erase("monitor");
    else
        json["monitor"] = settings.monitor;
    json["frameRate"] = FrameRateChoiceName(settings.frameRate);
    json["pauseOnFocusLoss"] = settings.pauseOnFocusLoss;
    // Comfort keys.
    // Whole percent: the file reads 0.3, not the float nearest to it.
    json["volume"] = std::round(double(settings.volume) * 100.0) / 100.0;
    json["reduceFlashing"] = settings.reduceFlashing;
    // The Controls page's keys.
    WriteKeyBindings(json, settings.bindings);
    std::string why;
    if (ReplaceFileWith(path, json.dump(2) + '\n', why))
        return true;
    Warning("Could not write the settings file " + path + " (" + why + "); the choice lasts until the game ends.");
    return false;
}
