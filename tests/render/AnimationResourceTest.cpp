// Animation clip files read through the resource cache.
#include <nlohmann/json.hpp>

#include "AnimationTestSupport.h"
#include "render/AnimationResource.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

using namespace animtest;

namespace {

// Derives from GlTest, so every test here runs with the GL fixture's context in place while clips
// load their textures.
class AnimationResourceTest : public GlTest {};

// Looks a clip up through the resource cache by its name. A failed lookup is recorded as a test
// failure naming the clip, and the pointer is still returned so that callers can ASSERT on it.
AnimationResource* LoadClip(const std::string& name)
{
    AnimationResource* clip = nullptr;
    EXPECT_TRUE(GetResource(name, clip)) << name;
    return clip;
}

} // namespace

TEST_F(AnimationResourceTest, ReadsKeyFramesInFileOrderWithTheirCachedTextures)
{
    // "KeyFrames" may also be an object; its values are the frames, in key order.
    const std::string asArray = WriteClip("array3", kThreeFrames);
    // nlohmann::json keeps object members sorted by key, so f0, f1 and f2 come out as frames 0, 1
    // and 2 even though f1 is written first.
    const std::string asObject = WriteClip("object3", R"({"KeyFrames": {
        "f1": {"FrameIndex": 1, "Texture": "Hunter_Walk_1.png"},
        "f0": {"FrameIndex": 0, "Texture": "Hunter_Walk_0.png"},
        "f2": {"FrameIndex": 2, "Texture": "Hunter_Walk_2.png"}}, "FrameCount": 3})");
    // Both spellings go through the same checks, and SCOPED_TRACE labels any failure with the
    // file's path.
    for (const std::string& path : {asArray, asObject}) {
        SCOPED_TRACE(path);
        // The capture is opened before the load, so any line from reading the clip or its textures
        // counts against the zero-line expectation below.
        LogCapture log;
        AnimationResource* clip = LoadClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(log.Lines().size(), 0u);
        // The resource name is the full path passed in, exactly as WriteClip returned it.
        EXPECT_EQ(clip->name, path);
        EXPECT_EQ(clip->frameCount, 3);
        // Neither file gives a frame duration, so the clip keeps 0.
        EXPECT_EQ(clip->frameDuration, 0.0f);
        ASSERT_EQ(clip->keyFrames.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const std::string picture = "Hunter_Walk_" + std::to_string(i) + ".png";
            EXPECT_EQ(clip->keyFrames[i].frameIndex, i);
            EXPECT_EQ(clip->keyFrames[i].textureName, picture);
            // The frame's texture must be the very Texture the cache holds for that picture name,
            // compared by pointer.
            EXPECT_EQ(clip->GetFrameTexture(i), CachedTexture(picture));
        }
        // Indices past either end of the key frames give nullptr.
        EXPECT_EQ(clip->GetFrameTexture(3), nullptr);
        EXPECT_EQ(clip->GetFrameTexture(-1), nullptr);
        // A second lookup of the same name yields the same object, not a fresh load.
        EXPECT_EQ(LoadClip(path), clip) << "one cached clip per name";
    }
}

TEST_F(AnimationResourceTest, BrokenClipsSaySoOnceAndStillLoad)
{
    // One row per kind of damage. An empty line means no log line is expected; a set second means
    // exactly two. The row with numbers past 32 bits expects no log line, one frame kept and
    // frameCount INT32_MIN for 1e300.
    struct Case {
        const char* what;
        std::string clip;
        int frames;        // key frames kept
        int frameCount;
        std::string line;  // the first logged line (a prefix for the parser's message); empty: none
        bool noFileLine;   // "No file to open" on the console
        // Defaults to empty, so rows with a single log line can leave it out.
        std::string second = ""; // the line after it, naming the file
    } cases[] = {
        {"missing file", ClipDir() + "/absent.json", 0, 0,
         "Animation clip " + ClipDir() + "/absent.json is missing or empty; it has no frames.", true},
        {"missing texture", WriteClip("hole", R"({"FrameCount": 2, "KeyFrames": [
            {"FrameIndex": 0, "Texture": "Hunter_Walk_0.png"}, {"FrameIndex": 1, "Texture": "NoSuchPicture.png"}]})"),
         2, 2, "Could not load texture", false,
         "Animation clip " + ClipDir() + "/hole.json: the picture ./Assets/NoSuchPicture.png could not be opened; "
         "frame 1 has no texture."},
        {"numbers past 32 bits", WriteClip("huge", R"({"FrameCount": 1e300, "KeyFrames": [
            {"FrameIndex": -4294967297, "Texture": "Hunter_Walk_0.png"}]})"),
         1, INT32_MIN, "", false},
        {"malformed JSON", WriteClip("broken", R"({"FrameCount": 2, "KeyFrames": [)"), 0, 0,
         "Animation clip " + ClipDir() + "/broken.json: [json.exception.parse_error", false},
        {"wrong type", WriteClip("typed", R"({"KeyFrames": [
            {"FrameIndex": 0, "Texture": "Hunter_Walk_0.png"}, {"FrameIndex": "one", "Texture": "x.png"}], "FrameCount": 2})"),
         1, 0, "Animation clip " + ClipDir() + "/typed.json: [json.exception.type_error.302]", false},
        {"frame without texture key", WriteClip("keyless", R"({"FrameCount": 1, "KeyFrames": [{"FrameIndex": 0}]})"), 0, 0,
         "Animation clip " + ClipDir() + "/keyless.json: [json.exception.out_of_range", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Only the load's stderr is captured, so the test can see whether "No file to open" was
        // printed; that text is expected for the missing file alone.
        testing::internal::CaptureStderr();
        AnimationResource* clip = LoadClip(c.clip);
        const std::string err = testing::internal::GetCapturedStderr();
        // Even a missing or unparsable file yields a clip object, never nullptr.
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(static_cast<int>(clip->keyFrames.size()), c.frames);
        EXPECT_EQ(clip->frameCount, c.frameCount);
        // The expected count comes from the row: no line gives 0, a line without a second gives 1,
        // and both give 2. For example, "missing texture" expects the texture loader's "Could not
        // load texture" and then the clip's line naming frame 1.
        ASSERT_EQ(log.Lines().size(), c.line.empty() ? 0u : c.second.empty() ? 1u : 2u);
        if (!c.line.empty())
            EXPECT_EQ(log.Lines()[0].message.rfind(c.line, 0), 0u) << log.Lines()[0].message;
        if (!c.second.empty())
            EXPECT_EQ(log.Lines()[1].message, c.second);
        // Both the presence and the absence of the console text are checked.
        EXPECT_EQ(err.find("No file to open") != std::string::npos, c.noFileLine);
    }
    // The frame whose picture is missing is kept, without a texture.
    AnimationResource* hole = LoadClip(ClipDir() + "/hole.json");
    // Frame 0 names an existing picture, so it keeps its texture.
    EXPECT_NE(hole->GetFrameTexture(0), nullptr);
    EXPECT_EQ(hole->GetFrameTexture(1), nullptr);
}

// The shipped clips must load without a log line, with frame i in slot i and a 16 by 16 texture
// for each frame.
TEST_F(AnimationResourceTest, TheGamesClipsLoadEveryFrame)
{
    struct Case {
        const char* clip;
        int frames;
        // For example, Hunter_Walk_ with frame 3 gives Hunter_Walk_3.png.
        const char* picture; // frame i is picture + i + ".png"
    } cases[] = {{"Assets/Animations/Hunter_Walk.json", 4, "Hunter_Walk_"},
                 {"Assets/Animations/Ghost_Float.json", 2, "Ghost_Float_"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        LogCapture log;
        AnimationResource* clip = LoadClip(c.clip);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(log.Lines().size(), 0u);
        EXPECT_EQ(clip->frameCount, c.frames);
        ASSERT_EQ(static_cast<int>(clip->keyFrames.size()), c.frames);
        for (int i = 0; i < c.frames; ++i) {
            EXPECT_EQ(clip->keyFrames[i].frameIndex, i);
            EXPECT_EQ(clip->keyFrames[i].textureName, c.picture + std::to_string(i) + ".png");
            // ASSERT comes before reading size, so a missing texture stops the case instead of
            // dereferencing nullptr.
            ASSERT_NE(clip->GetFrameTexture(i), nullptr);
            EXPECT_EQ(clip->GetFrameTexture(i)->size, glm::ivec2(16, 16));
        }
    }
}
