#include "display/StartupTimeline.h"

#include <cstdio>
#include <ctime>
#include <string>

#include <unistd.h>

#include "base/Log.h"
#include "display/GameDisplay.h"

double MillisecondsSinceExec()
{
    // Field 22 of /proc/self/stat is the start time in clock ticks since boot;
    // the command name before it may hold spaces, so count from its ')'.
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file)
        return -1.0;
    char text[1024] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[length] = '\0';
    const std::string stat(text);
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return -1.0;
    const char* field = stat.c_str() + close + 2; // field 3
    for (int i = 3; i < 22 && *field; ++i) {
        while (*field && *field != ' ')
            ++field;
        while (*field == ' ')
            ++field;
    }
    unsigned long long ticks = 0;
    if (std::sscanf(field, "%llu", &ticks) != 1)
        return -1.0;
    timespec now {};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double started = static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - started) * 1000.0;
}

namespace {

void Line(double ms, const char* stage)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", ms);
    Log(std::string("Start-up: ") + number + " ms since exec: " + stage);
}

} // namespace

void BeginStartupTimeline(double mainEnteredMs)
{
    CurrentDisplay().startupTimelineRunning = true;
    Line(mainEnteredMs, "main entered (libraries loaded)");
}

void MarkStartupStage(const char* stage)
{
    if (CurrentDisplay().startupTimelineRunning)
        Line(MillisecondsSinceExec(), stage);
}

void EndStartupTimeline(const char* stage)
{
    MarkStartupStage(stage);
    CurrentDisplay().startupTimelineRunning = false;
}
