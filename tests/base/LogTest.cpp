/*
 * Tests the engine log through its public calls. Each LogFileTest case points XDG_DATA_HOME at a
 * fresh temporary folder in SetUp, so OpenLog builds its file path there. The log is closed in
 * both SetUp and TearDown, so no case inherits an open file. The cases pin down the file format (a
 * level prefix, then a blank line after every entry), the coloured echo on the console, truncation
 * on reopen, what happens when no folder is usable, and how a line repeated over frames is written
 * once and then as a count. Any environment change has to come before OpenLog, since the path is
 * only taken when the log opens.
 */
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/RepeatedLines.h"
#include "support/LogCapture.h"

namespace {

// Reads the whole file into one string, so a test can compare exact bytes, blank lines included.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Points the data folder at a fresh temporary directory for one test.
class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array, not a string literal; the result is copied into folder before the array goes out
        // of scope.
        char pattern[] = "/tmp/gloomlogXXXXXX";
        folder = mkdtemp(pattern);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        // Closing first means the next OpenLog reads the new XDG_DATA_HOME rather than keeping a
        // file from an earlier case.
        CloseLog();
    }
    void TearDown() override { CloseLog(); }
    std::string LogPath() const { return folder + "/Quillmere/Gloomcatcher/EngineLog.log"; }
    std::string folder;
};

} // namespace

TEST_F(LogFileTest, EntriesCarryPrefixAndBlankLine)
{
    OpenLog();
    ASSERT_TRUE(IsLogOpen());
    EXPECT_EQ(LogFilePath(), LogPath());
    ::testing::internal::CaptureStderr();
    Warning("a");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "\033[33mWarning: a\033[0m\n");
    // This message already ends in a line feed; the entry's own blank line follows it, so the file
    // shows three line feeds after it.
    Log("FPS: 1.000000\n");
    Error("boom");
    // Every level is on disk at once, without closing.
    EXPECT_EQ(ReadFile(LogPath()), "Warning: a\n\nLog: FPS: 1.000000\n\n\nError: boom\n\n");
}

// SetUp closed the log, so Log still prints to the console but is preceded by a notice that the
// file was not open.
TEST_F(LogFileTest, ClosedLogPrintsCouldNotWriteBeforeTheLine)
{
    ::testing::internal::CaptureStderr();
    Log("hello");
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console,
              "\033[31mLogging: Could not write to log: EngineLog.log. Log was not open.\033[0m\n"
              "\033[36mLog: hello\033[0m\n");
}

TEST_F(LogFileTest, SecondStartTruncates)
{
    OpenLog();
    Log("first run");
    CloseLog();
    // Reopening truncates: only the second run's entry is left in the file.
    OpenLog();
    Log("second run");
    EXPECT_EQ(ReadFile(LogPath()), "Log: second run\n\n");
}

TEST_F(LogFileTest, OpeningAndClosingLines)
{
    ::testing::internal::CaptureStdout();
    OpenLog();
    CloseLog();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The opening line is plain and gives the full path; the closing line is coloured and names
    // only the file.
    EXPECT_EQ(out, "Logging: Opened log: " + LogPath() + ".\n\033[32mLogging: Closed log: EngineLog.log.\033[0m\n");
}

TEST_F(LogFileTest, UnwritableFolderReportsAndRunsOn)
{
    // Running as root bypasses the mode bits that chmod sets, so in that case the data folder is
    // pointed at a place under /proc, which refuses new folders.
    if (geteuid() == 0)
        setenv("XDG_DATA_HOME", "/proc/gloom-not-writable", 1); // root ignores permissions; /proc refuses
    else
        chmod(folder.c_str(), 0500);
    ::testing::internal::CaptureStderr();
    OpenLog();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(IsLogOpen());
    EXPECT_NE(err.find("Logging: Unable to open log: "), std::string::npos) << err;
    // The capture is made after the failed open, and it still expects to see the error exactly
    // once, even though nothing reaches the file.
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    Error("still running");
    const std::string after = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(after.find("Log was not open."), std::string::npos);
    EXPECT_EQ(capture.Count("still running", LOG_LEVEL_ERROR), 1);
}

TEST_F(LogFileTest, NoDataFolderAtAll)
{
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // HOME is copied into a string before unsetenv, because the pointer from getenv need not stay
    // valid after the environment changes.
    const std::string savedHome = home ? home : "";
    unsetenv("HOME");
    ::testing::internal::CaptureStderr();
    OpenLog();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // HOME is restored before any check, so a failing expectation does not leave it unset for
    // later tests.
    if (!savedHome.empty())
        setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(err, "Problem getting appdata folder\n");
    EXPECT_FALSE(IsLogOpen());
}

TEST_F(LogFileTest, MissingDataFolderIsCreatedWithItsParents)
{
    const std::string nested = folder + "/not/yet/there";
    setenv("XDG_DATA_HOME", nested.c_str(), 1);
    OpenLog();
    ASSERT_TRUE(IsLogOpen());
    Log("made");
    EXPECT_EQ(ReadFile(nested + "/Quillmere/Gloomcatcher/EngineLog.log"), "Log: made\n\n");
    // New directories are private to the user; the existing one keeps its mode.
    for (const std::string& dir : {folder + "/not", nested, nested + "/Quillmere/Gloomcatcher"}) {
        struct stat info {};
        ASSERT_EQ(stat(dir.c_str(), &info), 0) << dir;
        // The mask drops the file-type bits and keeps only the permission bits, so each folder
        // must be exactly owner read, write and search.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << dir;
    }
}

TEST_F(LogFileTest, RelativeXdgDataHomeIsIgnoredForHome)
{
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    setenv("XDG_DATA_HOME", "relative/data", 1);
    setenv("HOME", (folder + "/home").c_str(), 1);
    OpenLog();
    // Results are kept in locals so the log can be closed and HOME restored before the checks run.
    const bool open = IsLogOpen();
    const std::string path = LogFilePath();
    CloseLog();
    if (!savedHome.empty())
        setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(path, folder + "/home/.local/share/Quillmere/Gloomcatcher/EngineLog.log");
}

TEST(RepeatedLines, ALineEveryFrameIsLoggedOnceThenCountedWhenItStops)
{
    LogCapture log;
    // 500 frames: the error comes in every frame and the warning in the 250 even frames, so one
    // missed frame does not end the warning's run.
    for (int frame = 0; frame < 500; ++frame) {
        LogRepeating(LOG_LEVEL_ERROR, "draw failed");
        if (frame % 2 == 0)
            LogRepeating(LOG_LEVEL_WARNING, "every other frame");
        EndRepeatingFrame();
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "only the first of each while they repeat";
    // kRepeatQuietFrames plus one frames with no calls end both runs; the counts are the calls
    // after the first: 500 − 1 = 499 and 250 − 1 = 249.
    for (int frame = 0; frame <= kRepeatQuietFrames; ++frame)
        EndRepeatingFrame();
    ASSERT_EQ(log.Lines().size(), 4u);
    EXPECT_EQ(log.Count("draw failed", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Count("draw failed (499 more times)", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Count("every other frame (249 more times)", LOG_LEVEL_WARNING), 1);

    // Once ended, the line is news again.
    LogRepeating(LOG_LEVEL_ERROR, "draw failed");
    EXPECT_EQ(log.Count("draw failed", LOG_LEVEL_ERROR), 2);
    // The new run had only one call, so flushing adds no count line and the total stays at five.
    FlushRepeatingLines();
    EXPECT_EQ(log.Lines().size(), 5u) << "a line that came once has no count line";
}

TEST_F(LogFileTest, ClosingTheLogWritesTheCountOfALineStillRepeating)
{
    // With ten frames, one entry is written and the run is still open when CloseLog writes "(9
    // more times)".
    OpenLog();
    for (int frame = 0; frame < 10; ++frame) {
        LogRepeating(LOG_LEVEL_WARNING, "[OPENGL] invalid operation");
        EndRepeatingFrame();
    }
    CloseLog();
    const std::string text = ReadFile(LogPath());
    EXPECT_NE(text.find("Warning: [OPENGL] invalid operation\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Warning: [OPENGL] invalid operation (9 more times)\n"), std::string::npos) << text;
    FlushRepeatingLines();
}

namespace {

// How often `text` occurs in `haystack`.
int Occurrences(const std::string& haystack, const std::string& text)
{
    int n = 0;
    for (size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + text.size()))
        ++n;
    return n;
}

} // namespace

// A line that keeps coming back within a few frames (the cursor resting on a
// button, a flickering collider) is written once and then counted; lines that
// come once, several times in one frame, or further apart are all written.
TEST_F(LogFileTest, ALineInEveryFrameIsWrittenOnceThenItsCount)
{
    struct Case {
        const char* name;
        int frames;
        std::function<int(int frame)> copies; // of the line in that frame
        int written;
        std::vector<std::string> countLines;
    };
    // Traced: a call every third frame over 99 frames is 33 calls, so one entry plus 32 more;
    // every fourth frame, the three-frame gap ends each run, so all 25 are written; twice a frame
    // over 10 frames, both first-frame copies are written and 18 more are counted; a pause over
    // frames 5 to 7 splits 10 calls into two runs of 5, each one entry plus 4 more.
    const std::vector<Case> cases = {
        {"every frame", 100, [](int) { return 1; }, 1, {"Log: over (99 more times)\n"}},
        {"every third frame (a flickering collider)", 99, [](int f) { return f % 3 == 0 ? 1 : 0; }, 1,
         {"Log: over (32 more times)\n"}},
        {"every fourth frame", 100, [](int f) { return f % 4 == 0 ? 1 : 0; }, 25, {}},
        {"twice a frame", 10, [](int) { return 2; }, 2, {"Log: over (18 more times)\n"}},
        {"three times in one frame", 5, [](int f) { return f == 2 ? 3 : 0; }, 3, {}},
        {"two runs with three frames between", 13, [](int f) { return f >= 5 && f <= 7 ? 0 : 1; }, 2,
         {"Log: over (4 more times)\n", "Log: over (4 more times)\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reopens the log, which truncates the file, so the text read afterwards holds
        // only that case.
        OpenLog();
        LogCapture capture;
        int calls = 0;
        for (int frame = 0; frame < c.frames; ++frame) {
            // calls counts every Log("over"), written or not, for the capture check at the end.
            for (int i = 0; i < c.copies(frame); ++i, ++calls)
                Log("over");
            // An event line in every frame stays where it was.
            Log("frame " + std::to_string(frame));
            EndRepeatingFrame();
        }
        EndRepeatingFrame();
        CloseLog();
        const std::string text = ReadFile(LogPath());
        EXPECT_EQ(Occurrences(text, "Log: over\n"), c.written) << text;
        EXPECT_EQ(Occurrences(text, " more times)"), static_cast<int>(c.countLines.size())) << text;
        for (const std::string& line : c.countLines)
            EXPECT_NE(text.find(line), std::string::npos) << line;
        for (int frame = 0; frame < c.frames; ++frame)
            EXPECT_NE(text.find("Log: frame " + std::to_string(frame) + "\n"), std::string::npos) << frame;
        EXPECT_EQ(capture.Count("over"), calls) << "observers see every call";
    }
}

TEST_F(LogFileTest, ARunStillGoingAtCloseGetsItsCountBeforeTheLogCloses)
{
    OpenLog();
    for (int frame = 0; frame < 30; ++frame) {
        Warning("no texture");
        // This message ends in a line feed; the count is placed before it, and the entry's blank
        // line follows.
        Log("FPS: 60.000000\n");
        EndRepeatingFrame();
    }
    ::testing::internal::CaptureStderr();
    CloseLog();
    const std::string console = ::testing::internal::GetCapturedStderr();
    const std::string text = ReadFile(LogPath());
    EXPECT_EQ(Occurrences(text, "Warning: no texture\n"), 1) << text;
    EXPECT_NE(text.find("Warning: no texture (29 more times)\n"), std::string::npos) << text;
    // A line that ends in a line feed keeps it after its count.
    EXPECT_NE(text.find("Log: FPS: 60.000000 (29 more times)\n\n\n"), std::string::npos) << text;
    // The count line written at close is echoed on stderr as well as written to the file.
    EXPECT_NE(console.find("Warning: no texture (29 more times)"), std::string::npos) << console;
}

TEST_F(LogFileTest, TheConsoleShowsARepeatingLineOnceWhileItRepeats)
{
    OpenLog();
    // The first call is printed before capture starts; the 50 calls that follow continue its run.
    Log("button OnCollisionCursorOver().");
    EndRepeatingFrame();
    ::testing::internal::CaptureStderr();
    for (int frame = 0; frame < 50; ++frame) {
        Log("button OnCollisionCursorOver().");
        EndRepeatingFrame();
    }
    const std::string during = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(during, "");
    ::testing::internal::CaptureStderr();
    Log("button OnCollisionCursorExit().");
    // After kRunGapFrames frames without it, the run ends: the new line has already printed, and
    // the count of 50 comes after it.
    for (int frame = 0; frame < kRunGapFrames; ++frame)
        EndRepeatingFrame();
    const std::string after = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(after, "\033[36mLog: button OnCollisionCursorExit().\033[0m\n"
                     "\033[36mLog: button OnCollisionCursorOver(). (50 more times)\033[0m\n");
}
