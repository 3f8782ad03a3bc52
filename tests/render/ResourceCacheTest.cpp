/*
 * Tests the process-wide resource cache through GetResource, using pictures written into Assets/
 * at run time. A name is loaded once and then shared, and a name cached as one kind gives success
 * with a null pointer when asked for as another kind. A missing file fails without caching or
 * logging, a corrupt picture falls back to one white pixel, and the nearest-filter sweep reaches
 * textures while passing over other kinds. Files are deleted in TearDown but cache entries outlive
 * each test, so every test uses its own gpu_test_ name and measures cache growth from a count
 * taken first.
 */
#include <GL/glew.h>

#include "GpuTestSupport.h"
#include "resources/ResourceCache.h"
#include "render/TextureResource.h"
#include "support/LogCapture.h"

using namespace gputest;

namespace {

// Another kind of resource, as sounds and animation clips are.
class OtherKindResource : public Resource {
public:
    // Load always succeeds without reading anything, so an entry of this kind can be cached under
    // any name, even one with no file behind it.
    explicit OtherKindResource(std::string name) : Resource(std::move(name)) {}
    bool Load() override { return true; }
};

class ResourceCacheTest : public GlTest {
protected:
    // Removes only the files listed in written. Their cache entries stay, which is why no name is
    // reused across tests.
    void TearDown() override
    {
        for (const std::string& file : written)
            std::filesystem::remove("Assets/" + file);
    }
    // A picture in Assets/, named uniquely so the process-wide cache has not seen it.
    std::string Asset(const std::string& stem, int w, int h, int channels, const std::vector<uint8_t>& pixels)
    {
        // The same stem twice in one process would return the cached entry rather than the newly
        // written file.
        const std::string name = "gpu_test_" + stem + ".png";
        WritePng("Assets/" + name, w, h, channels, pixels);
        written.push_back(name);
        return name;
    }
    std::vector<std::string> written;
};

} // namespace

TEST_F(ResourceCacheTest, SameNameTwiceGivesOneResourceAndOneTexture)
{
    const std::string name = Asset("twice", 1, 1, 4, {9, 8, 7, 255});
    // Because the cache is shared across tests, growth is measured from this count: two requests
    // must add exactly one entry.
    const size_t before = ResourceCache().size();
    TextureResource* first = nullptr;
    TextureResource* second = nullptr;
    ASSERT_TRUE(GetResource(name, first));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->texture, nullptr);
    EXPECT_EQ(first->name, name);
    // The texture's path carries a ./Assets/ prefix that the resource name lacks.
    EXPECT_EQ(first->texture->path, "./Assets/" + name);
    const uint32_t id = first->texture->id;
    EXPECT_TRUE(glIsTexture(id));

    // The second request must return the same object and the same GL id, not load a second copy.
    ASSERT_TRUE(GetResource(name, second));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->texture->id, id);
    EXPECT_EQ(ResourceCache().size(), before + 1);
}

TEST_F(ResourceCacheTest, NameCachedAsAnotherKindGivesSuccessWithNull)
{
    OtherKindResource* other = nullptr;
    ASSERT_TRUE(GetResource("gpu_test_sound_like.mp3", other));
    ASSERT_NE(other, nullptr);
    // A non-null starting value shows that the call overwrites the pointer with null instead of
    // leaving it untouched.
    TextureResource* texture = reinterpret_cast<TextureResource*>(0x1);
    EXPECT_TRUE(GetResource("gpu_test_sound_like.mp3", texture));
    EXPECT_EQ(texture, nullptr);
}

TEST_F(ResourceCacheTest, MissingAssetFailsQuietlyAndIsNotCached)
{
    const size_t before = ResourceCache().size();
    LogCapture log;
    TextureResource* texture = reinterpret_cast<TextureResource*>(0x1);
    EXPECT_FALSE(GetResource("gpu_test_nowhere.png", texture));
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(ResourceCache().size(), before);
    // A missing file logs nothing at all, unlike the corrupt-picture case, which warns once.
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ResourceCacheTest, FormatFollowsTheFilesChannelCount)
{
    struct Case {
        int channels;
        uint32_t format;
    };
    for (const Case& c : {Case{1, GL_RED}, Case{2, GL_RG}, Case{3, GL_RGB}, Case{4, GL_RGBA}}) {
        // Odd widths: rows of RGB and grey pictures are not multiples of 4 bytes.
        std::vector<uint8_t> pixels(3 * 3 * c.channels);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7);
        const std::string name = Asset("channels" + std::to_string(c.channels), 3, 3, c.channels, pixels);
        TextureResource* resource = nullptr;
        ASSERT_TRUE(GetResource(name, resource));
        const Texture& texture = *resource->texture;
        EXPECT_EQ(texture.format, c.format) << c.channels;
        EXPECT_EQ(texture.internalFormat, static_cast<int32_t>(c.format)) << c.channels;
        EXPECT_EQ(texture.size, glm::ivec2(3, 3));
        // The last file row (the picture's bottom) is texture row 0.
        std::vector<uint8_t> memory(pixels.size());
        glBindTexture(GL_TEXTURE_2D, texture.id);
        // An alignment of 1 matches the tightly packed rows of 9 bytes (RGB) or 3 bytes (grey);
        // the default of 4 would pad each row and misplace the bytes read back.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, memory.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        // For RGB, row is 9 bytes, so memory[0..9) must equal pixels[18..27), which is the last
        // file row.
        const size_t row = 3 * c.channels;
        EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + row, pixels.end() - row)) << c.channels;
    }
}

TEST_F(ResourceCacheTest, CorruptPictureLoadsAsOneWhitePixel)
{
    // The file starts like a picture, but the bytes after that cannot be decoded.
    WriteFile("Assets/gpu_test_corrupt.png", "\x89PNG\r\n\x1a\n broken beyond repair");
    written.push_back("gpu_test_corrupt.png");
    LogCapture log;
    TextureResource* resource = nullptr;
    ASSERT_TRUE(GetResource("gpu_test_corrupt.png", resource));
    // The warning text is matched verbatim, punctuation included, and must appear exactly once.
    EXPECT_EQ(log.Count("Internal texture read failure?!?. using default", LOG_LEVEL_WARNING), 1);
    ASSERT_NE(resource->texture, nullptr);
    EXPECT_EQ(resource->texture->size, glm::ivec2(1, 1));
    std::vector<uint8_t> texel(4);
    glBindTexture(GL_TEXTURE_2D, resource->texture->id);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(texel, (std::vector<uint8_t>{255, 255, 255, 255}));
}

TEST_F(ResourceCacheTest, StartUpCachedTheDefaultTextureWithNearestFiltering)
{
    TextureResource* resource = nullptr;
    // DefaultTexture.png is already cached before this test asks for it, so its filters show what
    // start-up applied.
    ASSERT_TRUE(GetResource("DefaultTexture.png", resource));
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->texture->size, glm::ivec2(64, 64));
    GLint minFilter = 0, magFilter = 0;
    glGetTextureParameteriv(resource->texture->id, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTextureParameteriv(resource->texture->id, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);
}

TEST_F(ResourceCacheTest, NearestFilteringReachesEveryCachedTexture)
{
    const std::string name = Asset("filtered", 1, 1, 4, {1, 2, 3, 4});
    TextureResource* resource = nullptr;
    ASSERT_TRUE(GetResource(name, resource));
    // Linear filtering is set first so that the later check proves the sweep changed it.
    glTextureParameteri(resource->texture->id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(resource->texture->id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Entries of other kinds are passed over.
    OtherKindResource* other = nullptr;
    // An entry of another kind must be in the cache during the sweep for the skip to be exercised.
    ASSERT_TRUE(GetResource("gpu_test_other_kind.wav", other));
    SetNearestFilterOnCachedTextures();
    GLint minFilter = 0, magFilter = 0;
    glGetTextureParameteriv(resource->texture->id, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTextureParameteriv(resource->texture->id, GL_TEXTURE_MAG_FILTER, &magFilter);
    EXPECT_EQ(minFilter, GL_NEAREST);
    EXPECT_EQ(magFilter, GL_NEAREST);
}
