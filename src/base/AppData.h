// The per-user data folder that stands in for the local application-data folder:
// $XDG_DATA_HOME, else $HOME/.local/share.
#pragma once
#include <optional>
#include <string>

// The folder's path; a relative $XDG_DATA_HOME is ignored, as the XDG rules ask.
// Null when neither variable names an absolute path.
std::optional<std::string> LocalAppDataFolder();
// Creates the directory and every missing parent with mode 0700 (the XDG rule
// for data directories). Existing directories are kept as they are; failures
// are not reported here: opening a file inside then fails and says so.
void CreateDirectoryWithParents(const std::string& path);
