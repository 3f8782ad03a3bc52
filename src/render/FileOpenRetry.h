// Opening asset files that exist but are locked (another program is still
// writing them): retry every 25 ms, and give up after a bounded wait so a file
// that never becomes readable cannot hang the game.
#pragma once
#include <fstream>
#include <functional>
#include <string>

// How long OpenWithRetry keeps trying, in seconds (2 by default; tests shorten
// it): the engine's RenderSettings.
double& FileOpenGiveUpSeconds();

// Opens `path` into `stream`. When the first attempt fails, `onFirstFailure`
// runs once and the open is retried every 25 ms until it succeeds or the
// give-up time has passed. Returns whether the stream is open; something
// other than a regular file there (a FIFO, a folder) is not opened at all.
bool OpenWithRetry(std::ifstream& stream, const std::string& path, std::ios::openmode mode,
                   const std::function<void()>& onFirstFailure);
