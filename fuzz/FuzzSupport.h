// What every fuzz target needs once per process: the game's folders as the
// working directory, a hidden main window with its OpenGL context and the
// audio system (pictures and scenes make GPU objects), and a scratch file the
// input is written to, so it goes through the same reading code as a real file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the engine without log file, intro or scene; exits with a message
// when there is no display (run the fuzzers under xvfb-run).
void StartFuzzEngine();

// Writes the input to this process's scratch file (suffix picks the file name
// ending) and returns its path.
std::string WriteFuzzInput(const uint8_t* data, size_t size, const std::string& suffix);
