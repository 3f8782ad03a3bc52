// Every loader of the render layer with a FIFO, a socket, a device or a
// folder where its file should be: refused before it is opened (a FIFO would
// block the open), one line naming the file, and the game goes on as it does
// for a missing file.
#include <filesystem>
#include <string>

#include "AnimationTestSupport.h"
#include "GpuTestSupport.h"
#include "base/FileRead.h"
#include "render/AnimationResource.h"
#include "resources/ResourceCache.h"
#include "render/Texture.h"
#include "render/TextureResource.h"
#include "render/text/FontCache.h"
#include "render/text/FontLibrary.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"

using namespace gputest;
using animtest::ClipDir;

namespace {

// Each test loops over every case from SpecialFileCases and removes the special file before its
// next case.
class SpecialFileLoadTest : public GlTest {};

// The lines of `log` that name `path`.
int LinesNaming(const LogCapture& log, const std::string& path)
{
    int count = 0;
    for (const LoggedLine& line : log.Lines())
        count += line.message.find(path) != std::string::npos;
    return count;
}

// The default picture: one white pixel.
void ExpectDefaultPicture(const Texture& texture)
{
    // A 1 by 1 size and a texel sum of 4 * 255 = 1020 together mean opaque white, since only four
    // channels of 255 reach that sum.
    EXPECT_TRUE(texture.IsComplete());
    EXPECT_EQ(texture.size, glm::ivec2(1, 1));
    uint8_t texel[4] = {};
    // The byte count passed is sizeof texel, 4, which bounds what GL may write.
    glGetTextureImage(texture.id, 0, GL_RGBA, GL_UNSIGNED_BYTE, sizeof texel, texel);
    EXPECT_EQ(texel[0] + texel[1] + texel[2] + texel[3], 4 * 255);
}

} // namespace

TEST_F(SpecialFileLoadTest, APictureGivesTheDefaultAndOneLine)
{
    int index = 0;
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        // A name the process-wide cache has not seen.
        const std::string name = "gpu_test_special_" + std::to_string(index++) + ".png";
        const std::string path = "./Assets/" + name;
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        LogCapture log;
        TextureResource* resource = nullptr;
        EXPECT_TRUE(GetResource(name, resource));
        // The special file is removed before the checks that follow, so a failing ASSERT there
        // leaves no special file behind for later cases.
        RemoveSpecialFile(path);
        ASSERT_NE(resource, nullptr);
        ASSERT_NE(resource->texture, nullptr);
        ExpectDefaultPicture(*resource->texture);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
        // The line begins with the path and the case's reason; further on, it must state the
        // fallback.
        EXPECT_THAT(log.Lines()[0].message,
                    testing::StartsWith("Picture " + path + " could not be read (" + kind.reason));
        EXPECT_NE(log.Lines()[0].message.find("it shows the default picture"), std::string::npos);
    }
}

TEST_F(SpecialFileLoadTest, AShaderStageIsAnEmptyStageWithOneLine)
{
    const std::string stage = "shaders/special.frag";
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(MakeSpecialFile(kind, stage));
        LogCapture log;
        testing::internal::CaptureStderr();
        const std::optional<std::string> text = ReadStageFile(stage);
        // Console output is discarded; only the log line is checked.
        testing::internal::GetCapturedStderr();
        RemoveSpecialFile(stage);
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(text->empty());
        ASSERT_EQ(log.Lines().size(), 1u);
        // rfind at position 0 returning 0 makes this a starts-with check on the message.
        EXPECT_EQ(log.Lines()[0].message.rfind("Shader stage file (" + stage + ") could not be read: "
                                                   + kind.reason, 0),
                  0u)
            << log.Lines()[0].message;
    }
}

TEST_F(SpecialFileLoadTest, AnAnimationClipHasNoFramesAndOneLine)
{
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        const std::string path = ClipDir() + "/special_" + kind.name + ".json";
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        LogCapture log;
        testing::internal::CaptureStderr();
        AnimationResource* clip = nullptr;
        // GetResource still succeeds; the clip comes back with no key frames.
        EXPECT_TRUE(GetResource(path, clip));
        testing::internal::GetCapturedStderr();
        RemoveSpecialFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->keyFrames.empty());
        EXPECT_EQ(log.Lines().size(), 1u);
        // Exactly one line mentions the path, whatever its wording.
        EXPECT_EQ(LinesNaming(log, path), 1);
    }
}

TEST_F(SpecialFileLoadTest, AFontIsAnEmptyFontAndItsCacheIsBuiltAgain)
{
    int index = 0;
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        const std::string name = "SpecialFont" + std::to_string(index++) + ".ttf";
        const std::string path = "Assets/Fonts/" + name;
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        LogCapture log;
        Font* font = GetFont(name);
        RemoveSpecialFile(path);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(font->glyphs.empty());
        // The file's line, then the font's usual one.
        ASSERT_EQ(log.Lines().size(), 3u); // with "Loading Font (...)"
        EXPECT_EQ(log.Lines()[1].level, LOG_LEVEL_WARNING);
        EXPECT_THAT(log.Lines()[1].message, testing::StartsWith("Font file " + path + " could not be read ("
                                                                 + kind.reason));
        EXPECT_EQ(log.Count("Error Loading Font " + name, LOG_LEVEL_ERROR), 1);
    }
}

TEST_F(SpecialFileLoadTest, AFontCacheIsReportedOnceAndLeftInPlace)
{
    // The cache's folder is created so MakeSpecialFile can place the special file at this path.
    const std::string path = FontCachePath("Special.ttf");
    ASSERT_FALSE(path.empty());
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        LogCapture log;
        FontAtlasData data;
        // Reading fails, and the message says the atlas will be rebuilt; the same settings go to
        // the write below.
        EXPECT_FALSE(ReadFontCache(path, 1, FontAtlasSettings{32, 127, 16, 64, 64}, data));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0].message,
                    testing::StartsWith("Font cache " + path + " could not be read (" + kind.reason));
        EXPECT_THAT(log.Lines()[0].message, testing::EndsWith("); the atlas is built again."));
        // Clear separates the read's line from anything the write might log.
        log.Clear();
        WriteFontCache(path, 1, FontAtlasSettings{32, 127, 16, 64, 64}, data);
        EXPECT_TRUE(log.Lines().empty()) << "reported once, when it was read";
        std::string reason;
        // The write logged nothing and left the special file in place, as IsSpecialFile confirms.
        EXPECT_TRUE(IsSpecialFile(path, reason));
        RemoveSpecialFile(path);
    }
}
