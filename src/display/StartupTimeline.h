// Where start-up's time goes: while the game starts, one log line per stage
// with the milliseconds since its origin, up to the first frame shown.
// Benchmarks and tests start without it, so their logs stay as they are.
#pragma once

// The timeline's zero: the launcher's exec when it tells us (GLOOM_EXEC_NS,
// its CLOCK_MONOTONIC nanoseconds just before exec, as bench/launch_probe
// sets it), else main's start. The kernel's own process start time is only
// counted in 10 ms ticks, and on some virtual machines it drifts from the
// clocks by far more.
struct StartupOrigin {
    double originMs = 0.0; // on MonotonicMs' clock
    double mainMs = 0.0;
    bool fromExec = false;
};

double MonotonicMs();
// Read first thing in main.
StartupOrigin StartupOriginAtMain();

// Starts the lines; with an exec origin, the first is main's start: the
// time the loader took.
void BeginStartupTimeline(const StartupOrigin& origin);
// "Start-up: N ms since exec: STAGE" ("since main" without an exec origin)
// while the timeline runs, else nothing.
void MarkStartupStage(const char* stage);
// The last line; later marks say nothing.
void EndStartupTimeline(const char* stage);
