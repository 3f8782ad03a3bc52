// Where start-up's time goes: while the game starts, one log line per stage
// with the milliseconds since the process was made, up to the first frame
// shown. Benchmarks and tests start without it, so their logs stay as they are.
#pragma once

// Milliseconds since this process was made (the kernel's start time, to its
// 10 ms tick, then this clock), or a negative number when unknown.
double MillisecondsSinceExec();

// Starts the lines; `mainEnteredMs` (MillisecondsSinceExec at main's start)
// becomes the first, the time the loader took.
void BeginStartupTimeline(double mainEnteredMs);
// "Start-up: N ms since exec: STAGE" while the timeline runs, else nothing.
void MarkStartupStage(const char* stage);
// The last line; later marks say nothing.
void EndStartupTimeline(const char* stage);
