/*
 * Finds the per-user data folder from the environment and creates a directory path one prefix at a
 * time.
 */
#include "base/AppData.h"

#include <cstdlib>
#include <sys/stat.h>

std::optional<std::string> LocalAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/share";
    return std::nullopt;
}

void CreateDirectoryWithParents(const std::string& path)
{
    // Searching from index 1 skips the leading slash: for "/a/b/c" mkdir runs on "/a", "/a/b",
    // then the whole path once find returns npos.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        const std::string prefix = path.substr(0, slash);
        if (!prefix.empty() && prefix.back() != '/')
            ::mkdir(prefix.c_str(), 0700);
        if (slash == std::string::npos)
            break;
    }
}
