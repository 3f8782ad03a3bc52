// The player's progress across runs: the highest module reached, offered by
// the main menu's Continue. Kept in the progress file (base/Progress.h) once
// one is in use; winning forgets it.
#pragma once
#include <optional>
#include <string>

// Reads the file (a broken one: one warning, nothing to continue); from then
// on every new highest module is written there at once.
void UseProgressFile(const std::string& path);
// Progress is no longer kept (what was read stays for Continue).
void StopUsingProgressFile();
// A module has been entered: kept when a progress file is in use, the
// module is beyond module 1 and it is the highest yet.
void RememberModuleReached(int module);
// Winning: nothing to continue, and the file goes.
void ForgetProgress();
// The module Continue starts, if any.
std::optional<int> ContinueModule();
