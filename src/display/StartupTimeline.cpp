/*
 * Logs start-up timing: the origin is fixed at main's start or at the launcher's exec time from
 * the environment, BeginStartupTimeline stores it in the current GameDisplay, and each
 * MarkStartupStage logs the time since it with resident and peak memory until EndStartupTimeline
 * stops the timeline.
 */
#include "display/StartupTimeline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "base/Log.h"
#include "display/GameDisplay.h"

double MonotonicMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // For example, 12 s and 500000000 ns give 12500.0 ms.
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
    // The whole variable must parse, be no later than main and within 60 s of it; exec at 1000 ms
    // and main at 1040 ms give an origin of 1000 ms.
    if (exec && end != exec && *end == '\0' && execMs <= origin.mainMs && origin.mainMs - execMs < 60000.0) {
        origin.originMs = execMs;
        origin.fromExec = true;
    }
    return origin;
}

namespace {

// "VmRSS" or "VmHWM" of this process in kB; -1 where /proc cannot tell.
long StatusKilobytes(const char* field)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return -1;
    char line[256];
    long value = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            value = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    std::fclose(file);
    return value;
}

void Line(double ms, const char* stage)
{
    const GameDisplay& display = CurrentDisplay();
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", ms);
    // The memory beside the time: what each stage costs in resident pages.
    char memory[64] = "";
    const long resident = StatusKilobytes("VmRSS"), peak = StatusKilobytes("VmHWM");
    if (resident >= 0 && peak >= 0)
        std::snprintf(memory, sizeof memory, " (%ld MB resident, peak %ld MB)", resident / 1024, peak / 1024);
    Log(std::string("Start-up: ") + number + (display.startupFromExec ? " ms since exec: " : " ms since main: ")
        + stage + memory);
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
    // Cleared after the mark, so the last stage still logs.
    CurrentDisplay().startupTimelineRunning = false;
}
