// Lines that can come once per frame (an OpenGL error raised by a draw): the
// first is logged, the repeats are only counted, and one line with the count
// follows once the line has stayed away for kRepeatQuietFrames frames, or when
// the log closes. A broken draw then costs two lines, not one per frame.
#pragma once
#include <string>

inline constexpr int kRepeatQuietFrames = 60;

// Logs `message` at `level` unless the same line is already repeating.
void LogRepeating(int level, const std::string& message);
// The frame loop's tick: ends the runs of lines that stayed away long enough.
void EndRepeatingFrame();
// Ends every run now (CloseLog calls it).
void FlushRepeatingLines();
