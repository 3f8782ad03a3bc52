/*
 * Picks the per-user data folder: an absolute XDG_DATA_HOME as it stands, else HOME's
 * .local/share, creating both levels on the way. It returns none when neither variable holds an
 * absolute path.
 */
#include "platform/AppData.h"

#include <cstdlib>
#include <sys/stat.h>

std::optional<std::string> LocalAppDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg && xdg[0] == '/')
        return std::string(xdg);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        std::string share(home);
        share += "/.local";
        // Creation errors are ignored, so the returned path may not exist.
        CreateDirectoryIgnoringErrors(share);
        share += "/share";
        CreateDirectoryIgnoringErrors(share);
        return share;
    }
    return std::nullopt;
}

// The 0755 mode is further narrowed by the process umask.
void CreateDirectoryIgnoringErrors(const std::string& path)
{
    ::mkdir(path.c_str(), 0755);
}
