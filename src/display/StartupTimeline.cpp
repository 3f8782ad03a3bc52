#include "display/StartupTimeline.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/Log.h"
#include "display/GameDisplay.h"

double MonotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) * 1e-6;
}

StartupOrigin StartupOriginAtMain()
{
    StartupOrigin origin;
    origin.mainMs = origin.originMs = MonotonicMs();
    const char* exec = std::getenv("GLOOM_EXEC_NS");
    char* end = nullptr;
    const double execNs = exec ? std::strtod(exec, &end) : 0.0;
    // Only a time before now and not long before: anything else is not our launcher's.
    const double execMs = execNs * 1e-6;
    if (exec && end != exec && *end == '\0' && execMs <= origin.mainMs && origin.mainMs - execMs < 60000.0) {
        origin.originMs = execMs;
        origin.fromExec = true;
    }
    return origin;
}

namespace {

void Line(double ms, const char* stage)
{
    const GameDisplay& display = CurrentDisplay();
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", ms);
    Log(std::string("Start-up: ") + number + (display.startupFromExec ? " ms since exec: " : " ms since main: ")
        + stage);
}

} // namespace

void BeginStartupTimeline(const StartupOrigin& origin)
{
    GameDisplay& display = CurrentDisplay();
    display.startupTimelineRunning = true;
    display.startupOriginMs = origin.originMs;
    display.startupFromExec = origin.fromExec;
    if (origin.fromExec)
        Line(origin.mainMs - origin.originMs, "main entered (libraries loaded)");
}

void MarkStartupStage(const char* stage)
{
    const GameDisplay& display = CurrentDisplay();
    if (display.startupTimelineRunning)
        Line(MonotonicMs() - display.startupOriginMs, stage);
}

void EndStartupTimeline(const char* stage)
{
    MarkStartupStage(stage);
    CurrentDisplay().startupTimelineRunning = false;
}
