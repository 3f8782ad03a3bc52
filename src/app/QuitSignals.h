// SIGTERM, SIGINT and SIGHUP (a logout, a Ctrl+C in the terminal, a service
// manager stopping us) end the game as F2 does: the frame loop sees the flag,
// the scene is cleared and the log closed with its counts, exit status 0. A
// second one ends the process at once, for a game stuck before the loop.
#pragma once

// Installs the handlers for the whole process (main does, once).
void InstallQuitSignals();

// Whether one of the signals has arrived.
bool QuitSignalled();
