#include "base/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/AppData.h"
#include "base/Log.h"

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

Settings Defaults(const std::string& path, const std::string& why)
{
    Warning("The settings file " + path + " " + why + "; using the defaults.");
    return Settings{};
}

} // namespace

std::optional<std::string> DefaultSettingsPath()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string base;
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) {
            Log("No settings file at " + path + "; using the defaults.");
            return Settings{};
        }
        return Defaults(path, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad())
        return Defaults(path, "cannot be read");
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded())
        return Defaults(path, "is not JSON");
    if (!json.is_object())
        return Defaults(path, "is not a JSON object");
    Settings settings;
    if (auto sound = json.find("soundOn"); sound != json.end()) {
        if (!sound->is_boolean())
            return Defaults(path, "has a \"soundOn\" that is not true or false");
        settings.soundOn = sound->get<bool>();
    }
    return settings;
}

bool SaveSettingsFile(const std::string& path, const Settings& settings)
{
    CreateDirectoryWithParents(FolderOf(path));
    const nlohmann::json json = {{"soundOn", settings.soundOn}};
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump(2) << '\n';
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    const std::string why = std::strerror(errno);
    std::remove(temporary.c_str());
    Warning("Could not write the settings file " + path + " (" + why + "); the choice lasts until the game ends.");
    return false;
}
