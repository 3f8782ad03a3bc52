// The progress file: what is written is read back, winning removes it, and a
// missing, broken or hostile file means nothing to continue, with one warning
// naming it (a plain log line when it is simply not there).
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Progress.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"
#include "support/TempFiles.h"

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so the file is flushed and closed when this statement ends and a
    // read on the next line sees all of it; binary mode keeps the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Progress, WhatIsWrittenIsReadBackInAFolderMadeForItAndClearingRemovesIt)
{
    const std::string path = TempPath("progress-new/deeper/progress.json");
    {
        LogCapture log;
        // A missing file is not a fault: the result is no module, with exactly one line at plain
        // log level naming the path.
        EXPECT_EQ(LoadProgressFile(path), std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_LOG) << "no file is no fault";
        EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
    }
    LogCapture log;
    // Saving module 3 after module 2 replaces the first; each value is read straight back.
    for (int module : {2, 3}) {
        ASSERT_TRUE(SaveProgressFile(path, module));
        EXPECT_EQ(LoadProgressFile(path), module);
    }
    // The save writes to a temporary named after the path and the process id; none may be left
    // after success.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp-" + std::to_string(::getpid())));
    ClearProgressFile(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    // Saving, loading and clearing log nothing when they succeed.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(LoadProgressFile(path), std::nullopt);
}

TEST(Progress, ABrokenFileMeansNothingToContinueWithOneWarningNamingIt)
{
    // Every case must give no module and exactly one warning naming the file; besides 2 and 3, the
    // cases show that 0, 4, negatives, fractions and non-numbers are refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "\x01\x02 module two"},
        {"truncated", R"({"module": )"},
        {"not an object", "[2]"},
        {"a bare number", "2"},
        {"no module", R"({"level": 2})"},
        {"a string", R"({"module": "2"})"},
        {"a fraction", R"({"module": 2.5})"},
        {"a boolean", R"({"module": true})"},
        {"module 0", R"({"module": 0})"},
        {"module 4", R"({"module": 4})"},
        {"negative", R"({"module": -2})"},
        {"huge number", R"({"module": 18446744073709551615})"},
        {"huge file", R"({"module": 2, "pad": ")" + std::string(1 << 20, 'x') + "\"}"},
        {"deep nesting", std::string(3000, '[') + std::string(3000, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is reused; WriteText truncates it for each case.
        const std::string path = TempPath("progress-broken.json");
        WriteText(path, c.text);
        LogCapture log;
        EXPECT_EQ(LoadProgressFile(path), std::nullopt);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
    }
}

TEST(Progress, SomethingElseInTheFilesPlaceIsNeitherReadNorReplacedNorRemoved)
{
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        const std::string path = TempPath("progress-special.json");
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        {
            LogCapture log;
            EXPECT_EQ(LoadProgressFile(path), std::nullopt); // a FIFO must not block here
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
            EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
            EXPECT_NE(log.Lines()[0].message.find(kind.reason), std::string::npos);
        }
        {
            LogCapture log;
            // A save over the special file fails and logs exactly one line.
            EXPECT_FALSE(SaveProgressFile(path, 2));
            EXPECT_EQ(log.Lines().size(), 1u);
        }
        ClearProgressFile(path);
        // symlink_status looks at the entry itself, so a symlink still counts as present even when
        // its target is gone.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path))) << "left as it was";
        RemoveSpecialFile(path);
    }
}

TEST(Progress, ThePathFollowsTheDataFolderRules)
{
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // The saved values are copied into strings before setenv, since a getenv pointer need not
    // survive a change to the environment.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    setenv("XDG_DATA_HOME", "/tmp/gloom-data", 1);
    EXPECT_EQ(DefaultProgressPath(), "/tmp/gloom-data/Quillmere/Gloomcatcher/progress.json");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/hunter", 1);
    EXPECT_EQ(DefaultProgressPath(), "/home/hunter/.local/share/Quillmere/Gloomcatcher/progress.json");
    // Each variable is put back only if it was set before; HOME is unset again if it was absent.
    if (savedXdg)
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
    else
        unsetenv("HOME");
}

} // namespace
