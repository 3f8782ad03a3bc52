#include "base/RepeatedLines.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Log.h"

namespace {

struct Run {
    int level = LOG_LEVEL_LOG;
    long repeats = 0;   // since the logged line
    int quietFrames = 0;
};

// The tables outlive every static object: destructors that run at exit (a
// post effect's) still log.
std::map<std::string, Run>& Runs()
{
    static auto* runs = new std::map<std::string, Run>;
    return *runs;
}

// A line that keeps coming back: written in `firstFrame`, counted after.
struct FrameRun {
    int level = LOG_LEVEL_LOG;
    long repeats = 0;
    long firstFrame = 0;
    long lastFrame = 0;
};

long currentFrame = 0;

std::unordered_map<std::string, FrameRun>& FrameRuns()
{
    static auto* runs = new std::unordered_map<std::string, FrameRun>;
    return *runs;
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

// "<line> (N more times)", before a line feed the line ends with (the FPS line).
std::string WithCount(const std::string& message, long repeats)
{
    const std::string count = " (" + std::to_string(repeats) + " more times)";
    if (!message.empty() && message.back() == '\n')
        return message.substr(0, message.size() - 1) + count + "\n";
    return message + count;
}

void EndRun(const std::string& message, const Run& run)
{
    if (run.repeats > 0)
        Emit(run.level, WithCount(message, run.repeats));
}

// Ends the frame runs `ended` says to.
template <class Ended>
void EndFrameRuns(Ended ended)
{
    std::vector<std::pair<std::string, FrameRun>> done;
    auto& runs = FrameRuns();
    for (auto it = runs.begin(); it != runs.end();) {
        if (!ended(it->second)) {
            ++it;
            continue;
        }
        if (it->second.repeats > 0)
            done.emplace_back(it->first, it->second);
        it = runs.erase(it);
    }
    // Observers saw every repeat; the count is for the file and console.
    for (const auto& [message, run] : done)
        WriteCountLine(WithCount(message, run.repeats), run.level);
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

bool CountedAsFrameRepeat(int level, const std::string& message)
{
    auto [it, inserted] = FrameRuns().try_emplace(message);
    FrameRun& run = it->second;
    if (inserted) {
        run = FrameRun{level, 0, currentFrame, currentFrame};
        return false;
    }
    run.lastFrame = currentFrame;
    if (run.firstFrame == currentFrame)
        return false;
    ++run.repeats;
    return true;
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
    // A line away for more than kRunGapFrames frames has ended its run.
    const long frame = currentFrame;
    EndFrameRuns([frame](const FrameRun& run) { return run.lastFrame + kRunGapFrames <= frame; });
    ++currentFrame;
}

void FlushRepeatingLines()
{
    // Taken out first: the count lines go through the log, not into the runs.
    std::map<std::string, Run> ended = std::move(Runs());
    Runs().clear();
    for (const auto& [message, run] : ended)
        EndRun(message, run);
    EndFrameRuns([](const FrameRun&) { return true; });
}
