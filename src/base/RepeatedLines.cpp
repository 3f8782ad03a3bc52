#include "base/RepeatedLines.h"

#include <map>

#include "base/Log.h"

namespace {

struct Run {
    int level = LOG_LEVEL_LOG;
    long repeats = 0;   // since the logged line
    int quietFrames = 0;
};

std::map<std::string, Run>& Runs()
{
    static std::map<std::string, Run> runs;
    return runs;
}

void Emit(int level, const std::string& message)
{
    if (level == LOG_LEVEL_ERROR)
        Error(message);
    else if (level == LOG_LEVEL_WARNING)
        Warning(message);
    else
        Log(message);
}

void EndRun(const std::string& message, const Run& run)
{
    if (run.repeats > 0)
        Emit(run.level, message + " (" + std::to_string(run.repeats) + " more times)");
}

} // namespace

void LogRepeating(int level, const std::string& message)
{
    auto [it, inserted] = Runs().try_emplace(message);
    it->second.quietFrames = 0;
    if (!inserted) {
        ++it->second.repeats;
        return;
    }
    it->second.level = level;
    Emit(level, message);
}

void EndRepeatingFrame()
{
    auto& runs = Runs();
    for (auto it = runs.begin(); it != runs.end();) {
        if (++it->second.quietFrames <= kRepeatQuietFrames) {
            ++it;
            continue;
        }
        const std::string message = it->first;
        const Run run = it->second;
        it = runs.erase(it);
        EndRun(message, run);
    }
}

void FlushRepeatingLines()
{
    // Taken out first: the count lines go through the log, not into the runs.
    std::map<std::string, Run> ended = std::move(Runs());
    Runs().clear();
    for (const auto& [message, run] : ended)
        EndRun(message, run);
}
