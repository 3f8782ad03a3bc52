// The one reader of whole files: only regular files are opened for reading,
// and something else in a file's place is refused at once with its reason,
// never waited on (a FIFO) and never read for ever (a device).
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/FileRead.h"
#include "base/Settings.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"
#include "support/TempFiles.h"

namespace {

TEST(FileRead, SomethingNotARegularFileIsRefusedWithItsReason)
{
    const std::string path = TempPath("special-read");
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        EXPECT_NE(KindOfFile(path), FileKind::Regular);
        EXPECT_NE(KindOfFile(path), FileKind::Missing);
        std::string reason;
        EXPECT_TRUE(IsSpecialFile(path, reason));
        EXPECT_NE(reason.find(kind.reason), std::string::npos) << reason;

        std::string contents = "left over", why;
        EXPECT_FALSE(ReadWholeFile(path, contents, why));
        EXPECT_TRUE(contents.empty());
        EXPECT_EQ(why, reason);
        why.clear();
        EXPECT_EQ(OpenRegularFile(path, why), -1);
        EXPECT_EQ(why, reason);
    }
    RemoveSpecialFile(path);
}

TEST(FileRead, RegularAndMissingFilesAreNotSpecial)
{
    const std::string path = TempPath("regular-read.txt");
    std::ofstream(path, std::ios::binary) << std::string("two\0lines\n", 10);
    std::string reason, contents;
    EXPECT_EQ(KindOfFile(path), FileKind::Regular);
    EXPECT_FALSE(IsSpecialFile(path, reason));
    ASSERT_TRUE(ReadWholeFile(path, contents, reason));
    EXPECT_EQ(contents, std::string("two\0lines\n", 10));
    // The descriptor handed out reads normally: it is not left non-blocking.
    const int fd = OpenRegularFile(path, reason);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    ::close(fd);

    const std::string missing = TempPath("no-such-file.txt");
    EXPECT_EQ(KindOfFile(missing), FileKind::Missing);
    EXPECT_FALSE(IsSpecialFile(missing, reason));
    EXPECT_FALSE(ReadWholeFile(missing, contents, reason));
    EXPECT_EQ(reason, "No such file or directory");
    // A link to nowhere is missing too.
    const std::string dangling = TempPath("dangling-link");
    ASSERT_EQ(::symlink(missing.c_str(), dangling.c_str()), 0);
    EXPECT_EQ(KindOfFile(dangling), FileKind::Missing);
}

// The settings are read before the window exists: a FIFO there must not keep
// the game from starting, and saving must leave the player's thing alone.
TEST(FileRead, SettingsInTheirPlaceGiveTheDefaultsAndAreNotWrittenOver)
{
    const std::string path = TempPath("special-settings.json");
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        LogCapture log;
        const Settings settings = LoadSettingsFile(path);
        EXPECT_TRUE(settings.soundOn);
        EXPECT_EQ(settings.desktop, Settings{}.desktop);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_EQ(log.Lines()[0].message.rfind("The settings file " + path + " cannot be read (" + kind.reason, 0),
                  0u)
            << log.Lines()[0].message;

        log.Clear();
        EXPECT_FALSE(SaveSettingsFile(path, Settings{false}));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        EXPECT_NE(log.Lines()[0].message.find(path), std::string::npos);
        std::string reason;
        EXPECT_TRUE(IsSpecialFile(path, reason)) << "it is still there";
    }
    RemoveSpecialFile(path);
}

} // namespace
