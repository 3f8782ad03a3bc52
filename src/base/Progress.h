// How far the player got: the highest module reached, kept in
// $XDG_DATA_HOME/Quillmere/Gloomcatcher/progress.json (else under
// $HOME/.local/share) so the main menu can offer to continue there. Written
// to a temporary file renamed into place; winning removes it.
#pragma once
#include <optional>
#include <string>

inline constexpr int kFirstModule = 1;
inline constexpr int kLastModule = 3;

// The progress file's path; null when neither variable names an absolute path.
std::optional<std::string> DefaultProgressPath();

// The module the file names. Null when there is no file (one log line) or when it
// is not a progress object with "module" a whole number from 1 to 3 (one
// warning naming the file). Never blocks: only a regular file is opened.
std::optional<int> LoadProgressFile(const std::string& path);
// Writes {"module": module}, making the folder and its parents. False, with
// one warning naming the file, when it cannot be written.
bool SaveProgressFile(const std::string& path, int module);
// Removes the file (a regular file only: whatever else is there stays).
void ClearProgressFile(const std::string& path);
