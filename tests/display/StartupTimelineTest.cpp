// The start-up timeline: lines only between its begin and its end, in order,
// counted from the launcher's exec when it gave one, else from main.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "display/StartupTimeline.h"
#include "support/LogCapture.h"

namespace {

// The stage's text with the memory note at its end taken off: "STAGE (R MB
// resident, peak P MB)" gives STAGE, R and P; a line without a well-formed
// note keeps its text and gives -1 for both.
struct Memory {
    std::string rest;
    long resident = -1, peak = -1;
};
Memory SplitMemory(const std::string& line)
{
    Memory memory{line};
    const size_t open = line.rfind(" (");
    long resident = -1, peak = -1;
    char close = 0;
    if (open != std::string::npos && line.back() == ')'
        && std::sscanf(line.c_str() + open, " (%ld MB resident, peak %ld MB%c", &resident, &peak, &close) == 3
        && close == ')')
        memory = {line.substr(0, open), resident, peak};
    return memory;
}

// The milliseconds of a "Start-up: N ms since CLOCK: STAGE (memory)" line; -1 if it is not one.
double MsOf(const std::string& line, const std::string& clock, const std::string& stage)
{
    const std::string text = SplitMemory(line).rest;
    const std::string head = "Start-up: ", tail = " ms since " + clock + ": " + stage;
    if (text.rfind(head, 0) != 0 || text.size() < tail.size()
        || text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return -1.0;
    return std::atof(text.c_str() + head.size());
}

class StartupTimelineTest : public ::testing::Test {
protected:
    void TearDown() override { unsetenv("GLOOM_EXEC_NS"); }
};

} // namespace

TEST_F(StartupTimelineTest, LogsItsStagesOnlyWhileRunningAndInOrder)
{
    LogCapture log;
    const double now = MonotonicMs();
    MarkStartupStage("before");
    BeginStartupTimeline({now - 100.0, now - 87.5, true});
    MarkStartupStage("one");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EndStartupTimeline("two");
    MarkStartupStage("after");

    const std::vector<LoggedLine>& lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(SplitMemory(lines[0].message).rest, "Start-up: 12.5 ms since exec: main entered (libraries loaded)");
    // Every line tells this process's resident memory and its peak so far.
    for (const LoggedLine& line : lines) {
        const Memory memory = SplitMemory(line.message);
        EXPECT_GT(memory.resident, 0) << line.message;
        EXPECT_GE(memory.peak, memory.resident) << line.message;
    }
    const double one = MsOf(lines[1].message, "exec", "one"), two = MsOf(lines[2].message, "exec", "two");
    EXPECT_GE(one, 100.0) << lines[1].message;
    EXPECT_LT(one, 5000.0) << lines[1].message;
    EXPECT_GE(two - one, 25.0) << lines[1].message << " / " << lines[2].message;
}

TEST_F(StartupTimelineTest, OriginIsTheLaunchersExecOnlyWhenItGaveAPlausibleOne)
{
    const double now = MonotonicMs();
    const auto ns = [](double ms) { return std::to_string(static_cast<long long>(ms * 1e6)); };
    struct Case {
        const char* name;
        std::string value; // empty: unset
        bool fromExec;
    };
    const Case cases[] = {
        {"unset", "", false},
        {"a moment ago", ns(now - 40.0), true},
        {"in the future", ns(now + 10000.0), false},
        {"an hour ago (another launch's)", ns(now - 3600000.0), false},
        {"not a number", "soon", false},
        {"a number with junk", ns(now - 40.0) + "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value.empty())
            unsetenv("GLOOM_EXEC_NS");
        else
            setenv("GLOOM_EXEC_NS", c.value.c_str(), 1);
        const StartupOrigin origin = StartupOriginAtMain();
        EXPECT_EQ(origin.fromExec, c.fromExec);
        EXPECT_GE(origin.mainMs, now);
        if (c.fromExec)
            EXPECT_NEAR(origin.mainMs - origin.originMs, 40.0, 30.0);
        else
            EXPECT_EQ(origin.originMs, origin.mainMs);
    }
    // Without an exec origin the lines count from main and there is no loader line.
    unsetenv("GLOOM_EXEC_NS");
    LogCapture log;
    BeginStartupTimeline(StartupOriginAtMain());
    EndStartupTimeline("done");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_GE(MsOf(log.Lines()[0].message, "main", "done"), 0.0) << log.Lines()[0].message;
}
