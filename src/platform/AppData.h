// The per-user data folder that stands in for the local application-data folder:
// $XDG_DATA_HOME, else $HOME/.local/share.
#pragma once
#include <optional>
#include <string>

std::optional<std::string> LocalAppDataFolder();
// Creates one directory level; an existing directory or any failure is ignored.
void CreateDirectoryIgnoringErrors(const std::string& path);
