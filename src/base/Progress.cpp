/*
 * Keeps one number, the module the player reached, in a small JSON file: LoadProgressFile reads
 * and checks it, SaveProgressFile writes it whole, and ClearProgressFile deletes it. Loading
 * answers null for any file it cannot take. An absent file gets a plain log line, and every other
 * rejection gets a warning through Broken, so a caller only has to test for a value. The path
 * comes from DefaultProgressPath or from the caller, and the functions share no state.
 */
#include "base/Progress.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/AppData.h"
#include "base/FileRead.h"
#include "base/FileWrite.h"
#include "base/Log.h"

namespace {

// A progress file is a few bytes; anything much larger is not one.
constexpr size_t kMaxProgressBytes = 4096;

// Gives the one warning for a rejected file and yields null, so each check in LoadProgressFile can
// return its result directly.
std::optional<int> Broken(const std::string& path, const std::string& why)
{
    Warning("The progress file " + path + " " + why + "; there is nothing to continue.");
    return std::nullopt;
}

} // namespace

std::optional<std::string> DefaultProgressPath()
{
    const std::optional<std::string> data = LocalAppDataFolder();
    if (!data)
        return std::nullopt;
    return *data + "/Quillmere/Gloomcatcher/progress.json";
}

std::optional<int> LoadProgressFile(const std::string& path)
{
    if (KindOfFile(path) == FileKind::Missing) {
        // The first run has none: no fault, but said, as the settings are.
        Log("No progress file at " + path + "; there is nothing to continue.");
        return std::nullopt;
    }
    std::string text, reason;
    std::error_code error;
    // The size is asked for only when the path is a regular file, and with an error_code so a
    // failed query throws nothing; a 5000-byte file stops here without being read.
    if (KindOfFile(path) == FileKind::Regular && std::filesystem::file_size(path, error) > kMaxProgressBytes)
        return Broken(path, "is larger than 4 KiB");
    if (!ReadWholeFile(path, text, reason, kMaxProgressBytes))
        return Broken(path, "cannot be read (" + reason + ")");
    // With exceptions turned off, text that is not JSON gives a discarded value instead of
    // throwing.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Broken(path, "is not JSON");
    if (!json.is_object())
        return Broken(path, "is not a JSON object");
    const auto module = json.find("module");
    if (module == json.end() || !module->is_number_integer())
        return Broken(path, "has no whole \"module\" number");
    // The value is read as 64-bit and range-checked before narrowing, so 4294967297 is refused
    // rather than cut down to an int; a fractional 2.5 has already failed the integer test.
    const auto value = module->get<int64_t>();
    if (value < kFirstModule || value > kLastModule)
        return Broken(path, "names module " + std::to_string(value) + ", not 1 to 3");
    return static_cast<int>(value);
}

bool SaveProgressFile(const std::string& path, int module)
{
    std::string special;
    if (IsSpecialFile(path, special)) {
        Warning("Could not write the progress file " + path + " (" + special + ").");
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    json["module"] = module;
    std::string why;
    // dump(2) indents by two spaces, so module 2 is stored as three lines, the middle one
    // "module": 2, followed by a final line feed.
    if (ReplaceFileWith(path, json.dump(2) + '\n', why))
        return true;
    Warning("Could not write the progress file " + path + " (" + why + ").");
    return false;
}

void ClearProgressFile(const std::string& path)
{
    // A missing file, or a folder or special file at the path, is left alone with no message.
    if (KindOfFile(path) != FileKind::Regular)
        return;
    if (std::remove(path.c_str()) != 0)
        Warning("Could not remove the progress file " + path + " (" + std::strerror(errno) + ").");
}
