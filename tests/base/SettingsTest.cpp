// The settings file: defaults when it is missing or broken (one line naming
// it), what was written read back, parents made, and a failed write that
// leaves the old file as it was.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFiles.h"

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next read; binary mode keeps the bytes exact.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(Settings, AMissingFileGivesTheDefaultsWithOneLogLine)
{
    const std::string path = TempPath("settings-missing/settings.json");
    LogCapture log;
    // A missing file yields the defaults (sound on) and exactly one plain log line naming the
    // path.
    const Settings settings = LoadSettingsFile(path);
    EXPECT_TRUE(settings.soundOn);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_LOG);
    EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
}

TEST(Settings, ABrokenFileGivesTheDefaultsWithOneWarningNamingIt)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "\x01\x02not json at all"},
        {"truncated", R"({"soundOn": fal)"},
        {"not an object", "[false]"},
        {"a number for the sound", R"({"soundOn": 0})"},
        {"a string for the sound", R"({"soundOn": "off"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = TempPath("settings-broken.json");
        WriteText(path, c.text);
        LogCapture log;
        // Only a JSON boolean is taken for soundOn: both 0 and "off" give the default along with
        // one warning.
        EXPECT_TRUE(LoadSettingsFile(path).soundOn);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
    }
    // A folder where the file should be.
    const std::string folder = TempPath("settings-folder.json");
    // A folder at the file's path cannot be read as settings, so loading warns once and returns
    // the defaults.
    std::filesystem::create_directories(folder);
    LogCapture log;
    EXPECT_TRUE(LoadSettingsFile(folder).soundOn);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
}

TEST(Settings, WhatIsWrittenIsReadBackInAFolderMadeForIt)
{
    const std::string path = TempPath("settings-new/Quillmere/Gloomcatcher/settings.json");
    LogCapture log;
    // The save creates the missing parent folders.
    ASSERT_TRUE(SaveSettingsFile(path, Settings{false}));
    EXPECT_FALSE(LoadSettingsFile(path).soundOn);
    ASSERT_TRUE(SaveSettingsFile(path, Settings{true}));
    EXPECT_TRUE(LoadSettingsFile(path).soundOn);
    // Successful saves and loads log nothing.
    EXPECT_TRUE(log.Lines().empty());
    // Only the file itself is left in its folder: no temporary beside it.
    int files = 0;
    // Only regular files are counted, so exactly one means the temporary used by the save is gone.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    // Keys it does not know are left alone when read.
    WriteText(path, R"({"soundOn": false, "volume": 3})");
    EXPECT_FALSE(LoadSettingsFile(path).soundOn);
}

TEST(Settings, EveryChoiceIsReadAndWrittenAndABadValueKeepsOnlyItsKeysDefault)
{
    const std::string path = TempPath("settings-choices/settings.json");
    // Starts from the defaults, then moves every field away from them so the round trip shows each
    // one.
    Settings chosen;
    chosen.soundOn = false;
    chosen.desktop = DesktopChoice::Drawn;
    chosen.monitor = "HDMI-1";
    chosen.frameRate = FrameRateChoice::Unlimited;
    chosen.pauseOnFocusLoss = false;
    {
        LogCapture log;
        ASSERT_TRUE(SaveSettingsFile(path, chosen));
        const Settings read = LoadSettingsFile(path);
        EXPECT_FALSE(read.soundOn);
        EXPECT_EQ(read.desktop, DesktopChoice::Drawn);
        EXPECT_EQ(read.monitor, "HDMI-1");
        EXPECT_EQ(read.frameRate, FrameRateChoice::Unlimited);
        EXPECT_FALSE(read.pauseOnFocusLoss);
        EXPECT_TRUE(log.Lines().empty());
    }
    // An older file: only the sound. Everything else takes its default.
    WriteText(path, R"({"soundOn": false})");
    {
        // A file holding only soundOn gets the defaults for the rest: Capture, no monitor, Display
        // frame rate, pause on focus loss.
        const Settings read = LoadSettingsFile(path);
        EXPECT_FALSE(read.soundOn);
        EXPECT_EQ(read.desktop, DesktopChoice::Capture);
        EXPECT_EQ(read.monitor, "");
        EXPECT_EQ(read.frameRate, FrameRateChoice::Display);
        EXPECT_TRUE(read.pauseOnFocusLoss);
    }
    const struct {
        const char* key;
        const char* text;
    } bad[] = {
        {"soundOn", R"({"soundOn": "off", "desktop": "drawn"})"},
        {"desktop", R"({"soundOn": false, "desktop": "mine"})"},
        {"desktop", R"({"soundOn": false, "desktop": 1})"},
        {"monitor", R"({"soundOn": false, "monitor": ["HDMI-1"]})"},
        {"frameRate", R"({"soundOn": false, "frameRate": 144})"},
        {"pauseOnFocusLoss", R"({"soundOn": false, "pauseOnFocusLoss": "yes"})"},
    };
    // Each text holds one bad key; the warning names that key in double quotes, and the other keys
    // in the file still apply.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        WriteText(path, c.text);
        LogCapture log;
        const Settings read = LoadSettingsFile(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
        EXPECT_NE(log.Lines()[0].message.find(std::string("\"") + c.key + "\""), std::string::npos);
        // The good keys beside the bad one still count.
        if (std::string(c.key) == "soundOn") {
            EXPECT_TRUE(read.soundOn);
            EXPECT_EQ(read.desktop, DesktopChoice::Drawn);
        } else {
            EXPECT_FALSE(read.soundOn);
            EXPECT_EQ(read.desktop, DesktopChoice::Capture);
            EXPECT_EQ(read.monitor, "");
            EXPECT_EQ(read.frameRate, FrameRateChoice::Display);
            EXPECT_TRUE(read.pauseOnFocusLoss);
        }
    }
}

TEST(Settings, TheVolumeAndReducedFlashingAreReadAndWrittenAndBadValuesKeepTheirDefaults)
{
    const std::string path = TempPath("settings-comfort/settings.json");
    Settings chosen;
    // 0.3f is not exactly 0.3 in binary, so the file check expects it written as a whole percent,
    // "0.3".
    chosen.volume = 0.3f;
    chosen.reduceFlashing = true;
    ASSERT_TRUE(SaveSettingsFile(path, chosen));
    {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("\"volume\": 0.3\n"), std::string::npos) << "whole percent: " << text;
        EXPECT_NE(text.find("\"reduceFlashing\": true"), std::string::npos) << text;
    }
    LogCapture quiet;
    const Settings read = LoadSettingsFile(path);
    EXPECT_FLOAT_EQ(read.volume, 0.3f);
    EXPECT_TRUE(read.reduceFlashing);
    EXPECT_TRUE(quiet.Lines().empty());

    // An older file without them: full volume, full effects.
    WriteText(path, R"({"soundOn": false})");
    // Without these keys, volume is 1.0 and reduceFlashing is false.
    EXPECT_FLOAT_EQ(LoadSettingsFile(path).volume, 1.0f);
    EXPECT_FALSE(LoadSettingsFile(path).reduceFlashing);
    // The ends are volumes too.
    WriteText(path, R"({"volume": 0})");
    // Both ends, 0 and 1, are accepted, and so are integer volumes.
    EXPECT_FLOAT_EQ(LoadSettingsFile(path).volume, 0.0f);
    WriteText(path, R"({"volume": 1})");
    EXPECT_FLOAT_EQ(LoadSettingsFile(path).volume, 1.0f);

    // Volumes above 1 or below 0, strings and null are refused, as is 1 for reduceFlashing, which
    // needs a boolean.
    const struct {
        const char* key;
        const char* text;
    } bad[] = {
        {"volume", R"({"reduceFlashing": true, "volume": 1.5})"},
        {"volume", R"({"reduceFlashing": true, "volume": -0.1})"},
        {"volume", R"({"reduceFlashing": true, "volume": "50%"})"},
        {"volume", R"({"reduceFlashing": true, "volume": null})"},
        {"reduceFlashing", R"({"volume": 0.5, "reduceFlashing": 1})"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        WriteText(path, c.text);
        LogCapture log;
        const Settings got = LoadSettingsFile(path);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
        EXPECT_NE(log.Lines()[0].message.find(std::string("\"") + c.key + "\""), std::string::npos);
        // A bad volume falls back to 1.0 while reduceFlashing true is kept; a bad reduceFlashing
        // falls back to false while volume 0.5 is kept.
        if (std::string(c.key) == "volume") {
            EXPECT_FLOAT_EQ(got.volume, 1.0f);
            EXPECT_TRUE(got.reduceFlashing) << "the good key beside it counts";
        } else {
            EXPECT_FALSE(got.reduceFlashing);
            EXPECT_FLOAT_EQ(got.volume, 0.5f);
        }
    }
}

TEST(Settings, AWriteKeepsTheKeysThisBuildDoesNotKnow)
{
    const std::string path = TempPath("settings-later/settings.json");
    // WriteText does not create folders, so the parent is made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteText(path, R"({"soundOn": true, "hintScale": 0.25, "macros": {"fire": "G"}})");
    // The save has to carry over the keys it does not know, nested objects included, while still
    // updating soundOn.
    ASSERT_TRUE(SaveSettingsFile(path, Settings{false}));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"hintScale\": 0.25"), std::string::npos) << text;
    EXPECT_NE(text.find("\"fire\": \"G\""), std::string::npos) << text;
    EXPECT_FALSE(LoadSettingsFile(path).soundOn);
}

TEST(Settings, AFailedWriteWarnsAndKeepsTheOldFile)
{
    const std::string path = TempPath("settings-kept/settings.json");
    // A first good save provides the file that the failed save must leave untouched.
    ASSERT_TRUE(SaveSettingsFile(path, Settings{false}));
    // A folder in the temporary file's place makes the write fail (as root,
    // permissions would not).
    std::filesystem::create_directories(path + ".tmp-" + std::to_string(::getpid()));
    LogCapture log;
    // With a folder where the temporary file goes, the save fails and gives one warning naming the
    // final path.
    EXPECT_FALSE(SaveSettingsFile(path, Settings{true}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
    EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
    // The earlier value, false, is still read back, so the old file was not replaced.
    EXPECT_FALSE(LoadSettingsFile(path).soundOn) << "the old file is intact";
}

TEST(Settings, ThePathFollowsTheConfigFolderRules)
{
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The current values are copied into strings before the environment changes, since getenv
    // pointers need not stay valid.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    setenv("XDG_CONFIG_HOME", "/tmp/gloom-config", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/tmp/gloom-config/Quillmere/Gloomcatcher/settings.json");
    // A relative one is ignored, as the folder rules ask.
    setenv("XDG_CONFIG_HOME", "relative", 1);
    setenv("HOME", "/home/hunter", 1);
    EXPECT_EQ(DefaultSettingsPath(), "/home/hunter/.config/Quillmere/Gloomcatcher/settings.json");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    // With neither variable set, no path can be formed and the result is empty.
    EXPECT_EQ(DefaultSettingsPath(), std::nullopt);
    // Each variable is restored only if it was set before; otherwise it stays unset.
    if (savedXdg)
        setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    if (savedHome)
        setenv("HOME", home.c_str(), 1);
}

} // namespace
