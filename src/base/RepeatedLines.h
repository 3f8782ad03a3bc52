// Lines that come once per frame must not grow the log without bound.
//
// LogRepeating is for lines a caller knows may repeat (an OpenGL error raised
// by a draw): the first is logged, the repeats are only counted, and one line
// with the count follows once the line has stayed away for kRepeatQuietFrames
// frames, or when the log closes. A broken draw then costs two lines.
//
// Every other line goes through the frame-run check: a line logged in an
// earlier frame that comes back within kRunGapFrames frames, again and again
// (the cursor resting on a button logs its over line every frame; a collider
// that flickers logs enter and exit every few frames), is written once, in the
// frame its run began, and counted after that; when more than kRunGapFrames
// frames pass without it, one line with the count follows. Lines that come
// once, or further apart, are all written as before. Log observers still see
// every call, and not the count.
#pragma once
#include <string>

inline constexpr int kRepeatQuietFrames = 60;
inline constexpr int kRunGapFrames = 3;

// Logs `message` at `level` unless the same line is already repeating.
void LogRepeating(int level, const std::string& message);
// The frame loop's tick: ends the runs of lines that stayed away long enough.
void EndRepeatingFrame();
// Ends every run now (CloseLog calls it).
void FlushRepeatingLines();

// For the log itself: whether `message` continues a run of frames that each
// carried it, in which case it is counted and must not be written.
bool CountedAsFrameRepeat(int level, const std::string& message);
