#include <cstdlib>
#include <fstream>
#include <iterator>

#include <GL/glew.h>
#include <zlib.h>

#include "GpuTestSupport.h"
#include "render/FileOpenRetry.h"
#include "render/Framebuffer.h"
#include "render/Texture.h"
#include "support/LogCapture.h"

using namespace gputest;

namespace {

std::vector<uint8_t> TexelsOf(const Texture& texture, uint32_t format = GL_RGBA)
{
    std::vector<uint8_t> out(static_cast<size_t>(texture.size.x) * texture.size.y * ChannelsOfFormat(format));
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, out.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

const std::vector<uint8_t> kWhitePixel = {255, 255, 255, 255};

void ExpectDefaultPicture(const Texture& texture)
{
    EXPECT_TRUE(texture.IsComplete());
    EXPECT_EQ(texture.size, glm::ivec2(1, 1));
    EXPECT_EQ(texture.format, static_cast<uint32_t>(GL_RGBA));
    EXPECT_EQ(TexelsOf(texture), kWhitePixel);
}

class TextureTest : public GlTest {};

} // namespace

TEST_F(TextureTest, MemoryTexturesTakeTheirFormatFromTheChannelCount)
{
    const uint32_t expected[] = {GL_RED, GL_RG, GL_RGB, GL_RGBA};
    for (int channels = 1; channels <= 4; ++channels) {
        // Three pixels a row: RGB rows are 9 bytes, not a multiple of 4.
        std::vector<uint8_t> pixels(3 * 2 * channels);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(10 * i + 1);
        Texture texture(pixels.data(), {3, 2}, channels);
        EXPECT_EQ(texture.format, expected[channels - 1]);
        EXPECT_EQ(texture.internalFormat, static_cast<int32_t>(expected[channels - 1]));
        EXPECT_EQ(texture.type, static_cast<uint32_t>(GL_UNSIGNED_BYTE));
        EXPECT_TRUE(texture.path.empty());
        EXPECT_EQ(TexelsOf(texture, expected[channels - 1]), pixels) << channels << " channels";
    }
}

TEST_F(TextureTest, SetDataRefusesChannelCountsOutsideOneToFour)
{
    const uint8_t red[4] = {255, 0, 0, 255};
    Texture texture(red, {1, 1}, 4);
    LogCapture log;
    std::vector<uint8_t> five(2 * 2 * 5, 7);
    texture.SetData(five.data(), {2, 2}, 5);
    EXPECT_EQ(log.Count("Fucking Idiot", LOG_LEVEL_ERROR), 1);
    // Nothing changed.
    EXPECT_EQ(texture.size, glm::ivec2(1, 1));
    EXPECT_EQ(TexelsOf(texture), (std::vector<uint8_t>{255, 0, 0, 255}));

    // Made from memory with such a count, the texture stays incomplete.
    Texture refused(five.data(), {2, 2}, 5);
    EXPECT_EQ(log.Count("Fucking Idiot", LOG_LEVEL_ERROR), 2);
    EXPECT_FALSE(refused.IsComplete());
}

TEST_F(TextureTest, BindToSlotAboveSevenIsReportedAndStillBinds)
{
    Texture texture(kWhitePixel.data(), {1, 1}, 4);
    LogCapture log;
    texture.BindToSlot(7);
    EXPECT_EQ(log.Lines().size(), 0u);
    texture.BindToSlot(8);
    EXPECT_EQ(log.Count("no more than 7 idiot", LOG_LEVEL_ERROR), 1);
    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(active, GL_TEXTURE0 + 8);
    EXPECT_EQ(static_cast<uint32_t>(bound), texture.id);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

TEST_F(TextureTest, CopyRegionNeverReachesTheLastColumnOrRow)
{
    std::vector<uint8_t> source(10 * 10, 200), zeros(10 * 10, 0);
    Texture from(source.data(), {10, 10}, 1);
    Texture to(zeros.data(), {10, 10}, 1);
    to.CopyRegion(from, 0, 0, 0, 0, 10, 10);
    const std::vector<uint8_t> got = TexelsOf(to, GL_RED);
    int copied = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x < 9 && y < 9;
            EXPECT_EQ(got[y * 10 + x], inside ? 200 : 0) << x << "," << y;
            copied += got[y * 10 + x] == 200;
        }
    EXPECT_EQ(copied, 81);

    // Outside the destination nothing is copied at all.
    Texture untouched(zeros.data(), {10, 10}, 1);
    untouched.CopyRegion(from, 0, 0, -1, 0, 4, 4);
    untouched.CopyRegion(from, 0, 0, 10, 0, 4, 4);
    untouched.CopyRegion(from, 0, 0, 0, 10, 4, 4);
    EXPECT_EQ(TexelsOf(untouched, GL_RED), zeros);
}

TEST_F(TextureTest, CopiesGetTheirOwnNameAndTheSourcePixels)
{
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Texture original(pixels.data(), {2, 2}, 4);
    original.path = "somewhere.png";
    Texture copy(original);
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.size, original.size);
    EXPECT_EQ(copy.format, original.format);
    EXPECT_TRUE(copy.path.empty());
    EXPECT_EQ(TexelsOf(copy), pixels);

    // An incomplete source gives a fresh name and no storage.
    Texture nothing;
    Texture copyOfNothing(nothing);
    EXPECT_NE(copyOfNothing.id, Texture::kNoTexture);
    EXPECT_FALSE(copyOfNothing.IsComplete());
    Texture zeroSized(nullptr, {0, 0}, 4);
    Texture copyOfZero(zeroSized);
    EXPECT_NE(copyOfZero.id, zeroSized.id);
    EXPECT_FALSE(copyOfZero.IsComplete());
}

TEST_F(TextureTest, CopiesOfFloatAttachmentsKeepEveryTexel)
{
    // An RGB float attachment holds 12 bytes a texel, three times what a
    // 4-byte-per-texel read-back buffer could take.
    Framebuffer framebuffer({33, 17});
    framebuffer.Bind();
    const float colour[4] = {0.25f, 0.5f, 2.0f, 1.0f};
    glClearBufferfv(GL_COLOR, 1, colour);
    Texture copy(*framebuffer.GetTexture(Framebuffer::Color1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ASSERT_EQ(copy.size, glm::ivec2(33, 17));
    std::vector<float> texels(33 * 17 * 3);
    glBindTexture(GL_TEXTURE_2D, copy.id);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(texels.back(), 2.0f);
    EXPECT_EQ(texels[0], 0.25f);
}

TEST_F(TextureTest, MissingFileKeepsTheOnePixelDefault)
{
    LogCapture log;
    Texture texture("no/such/picture.png");
    EXPECT_EQ(log.Count("Texture File request: no/such/picture.png Does not exist!", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(texture.path, "no/such/picture.png");
    ExpectDefaultPicture(texture);
}

static std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The header of a PNG of the given size and colour type, without pixel data.
static std::string PngHeader(uint32_t width, uint32_t height, uint8_t colourType)
{
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xff);
    bytes += std::string{'\x08', static_cast<char>(colourType), '\0', '\0', '\0'};
    return bytes + std::string(4, '\0'); // the CRC, which the decoder does not check
}

TEST_F(TextureTest, BrokenPicturesGiveTheDefaultAndOneLineNamingTheFile)
{
    struct Case {
        std::string name;
        std::string bytes;
        bool directory = false;
        std::string reason;        // in the line naming the file
        bool designLine = true;    // "Internal texture read failure?!?. using default" first
    };
    const std::string truncated = ReadFileBytes("Assets/Button_Start.png").substr(0, 100);
    ASSERT_EQ(truncated.size(), 100u);
    const Case cases[] = {
        {"garbage after the signature", std::string("\x89PNG\r\n\x1a\nthis is no picture", 27), false,
         "could not be decoded ("},
        {"empty", "", false, "could not be decoded (the file is empty)"},
        {"truncated", truncated, false, "could not be decoded ("},
        {"directory", "", true, "could not be read (it is a directory)", false},
        {"header only", PngHeader(4, 4, 6), false, "could not be decoded ("},
        {"wider than any texture", PngHeader(kMaxTextureSide + 1, 2, 0), false,
         "is " + std::to_string(kMaxTextureSide + 1) + " x 2 pixels, more than the", false},
        {"taller than any texture", PngHeader(3, 10000, 0), false, "is 3 x 10000 pixels, more than the", false},
        // Found by the picture fuzzer: a table of 16 x 255 codes made the
        // decoder write past its 257-entry table.
        {"JPEG Huffman table too large",
         std::string("\xff\xd8\xff\xc4\x00\x13\x00", 7) + std::string(16, '\xff') + std::string("\xff\xd9", 2), false,
         "is a damaged JPEG (a Huffman table holds more than 256 codes)", false},
        // The fuzzer's third: a segment whose count leaves two bytes, so the
        // decoder reads one more table past its end.
        {"JPEG Huffman table past its segment",
         std::string("\xff\xd8\xff\xc4\x00\x15\x00", 7) + std::string(16, '\0') + std::string("\x00\x00", 2) +
             std::string(16, '\xff') + std::string("\xff\xd9", 2),
         false, "is a damaged JPEG (a Huffman table holds more than 256 codes)", false},
        // The fuzzer's fourth: fill bytes before the start marker, which the
        // decoder skips, hid the file from the table check.
        {"JPEG Huffman table too large after fill bytes",
         std::string("\xff\xff\xff\xd8\xff\xc4\x00\x13\x00", 9) + std::string(16, '\xff') +
             std::string("\xff\xd9", 2),
         false, "is a damaged JPEG (a Huffman table holds more than 256 codes)", false},
        // A run-length Radiance picture cut short makes the decoder read
        // zero counts for ever.
        {"Radiance picture cut short",
         std::string("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 8 +X 8\n\x02\x02\x00\x08", 49), false,
         "is a Radiance HDR picture, which the game does not read", false},
        // Found by the picture fuzzer: the decoder reads a PNM header's numbers
        // into an int without a bound.
        {"PNM width past an int", std::string("P6\n99999999999 1\n255\n") + std::string(6, '\x7f'), false,
         "is a damaged PNM (a number in its header is too large)", false},
        // Found by the picture fuzzer: 34 bytes of run-length TGA claiming
        // 4103 x 7682 pixels, decoded for minutes as zeros past the end.
        {"TGA far larger than its bytes",
         std::string("\0\0\x0a\0~\x14!\0\0\0\x02\0\x07\x10\x02\x1e\x18\0\x07E.\0\xff\xff\0\0006\n1\0\0\x02\0\0", 34),
         false, "says it is 4103 x 7682 pixels, more than its 34 bytes can hold", false},
        {"PNM maximum value past an int after comments",
         std::string("P5 # a comment\n1\n# another\n1 2147483648\n") + std::string(1, '\x7f'), false,
         "is a damaged PNM (a number in its header is too large)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "gpu_test_broken.png";
        std::filesystem::remove_all(path);
        if (c.directory)
            std::filesystem::create_directory(path);
        else
            WriteFile(path, c.bytes);
        LogCapture log;
        Texture texture(path);
        std::filesystem::remove_all(path);
        ASSERT_EQ(log.Lines().size(), c.designLine ? 2u : 1u);
        if (c.designLine)
            EXPECT_EQ(log.Lines()[0].message, "Internal texture read failure?!?. using default");
        const LoggedLine& naming = log.Lines().back();
        EXPECT_EQ(naming.level, LOG_LEVEL_WARNING);
        EXPECT_EQ(naming.message.rfind("Picture " + path + " ", 0), 0u) << naming.message;
        EXPECT_NE(naming.message.find(c.reason), std::string::npos) << naming.message;
        ExpectDefaultPicture(texture);
    }
}

// The PNM header check passes pictures whose numbers fit, comments and all.
TEST_F(TextureTest, APnmWithCommentsInItsHeaderStillLoads)
{
    const std::string path = "gpu_test_good.ppm";
    WriteFile(path, std::string("P6 # two pixels\n2 # wide\n1\n255\n") + std::string("\x10\x20\x30\x40\x50\x60", 6));
    LogCapture log;
    Texture texture(path);
    std::filesystem::remove(path);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(texture.size, glm::ivec2(2, 1));
    EXPECT_EQ(TexelsOf(texture, GL_RGB), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
}

// Found by the picture fuzzer: an empty data chunk before the first one with
// data made the decoder copy into a null buffer. Empty chunks add nothing, so
// the picture must load as it does without them, wherever they stand.
TEST_F(TextureTest, EmptyPngDataChunksLeaveThePictureAsItIs)
{
    const std::string original = ReadFileBytes("Assets/Battery_Sprite.png");
    ASSERT_GT(original.size(), 33u);
    ASSERT_EQ(original.substr(12, 4), "IHDR");
    const std::string emptyData("\0\0\0\0IDAT\0\0\0\0", 12);
    const size_t afterHeader = 8 + 25;
    const size_t atEnd = original.size() - 12; // before IEND
    ASSERT_EQ(original.substr(atEnd + 4, 4), "IEND");
    Texture reference("Assets/Battery_Sprite.png");
    const std::vector<uint8_t> expected = TexelsOf(reference);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"one before the data", original.substr(0, afterHeader) + emptyData + original.substr(afterHeader)},
        {"three before the data", original.substr(0, afterHeader) + emptyData + emptyData + emptyData +
                                      original.substr(afterHeader)},
        {"one after the data", original.substr(0, atEnd) + emptyData + original.substr(atEnd)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = "gpu_test_empty_idat.png";
        WriteFile(path, c.bytes);
        LogCapture log;
        Texture texture(path);
        std::filesystem::remove(path);
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(texture.size, reference.size);
        EXPECT_EQ(TexelsOf(texture), expected);
    }
}

// The size-for-its-bytes check leaves room for the best packing there is: a
// one-bit PNG of a single colour at deflate's best (about 8000 pixels a byte).
TEST_F(TextureTest, ASingleColourOneBitPngStillLoads)
{
    const int side = 4096;
    const std::vector<Bytef> rows(size_t(side) * (1 + side / 8), 0); // filter byte + 1 bit a pixel, all zero
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), 9), Z_OK);
    std::string bytes = PngHeader(side, side, 0);
    bytes[24] = 1; // bit depth
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((packedSize >> shift) & 0xff);
    bytes += "IDAT";
    bytes.append(reinterpret_cast<const char*>(packed.data()), packedSize);
    bytes.append(4, '\0');
    bytes.append("\0\0\0\0IEND\0\0\0\0", 12);
    const double perByte = double(side) * side / double(bytes.size());
    ASSERT_GT(perByte, 7000.0) << "not packed tightly enough to test the bound";
    const std::string path = "gpu_test_one_bit.png";
    WriteFile(path, bytes);
    LogCapture log;
    Texture texture(path);
    std::filesystem::remove(path);
    EXPECT_TRUE(log.Lines().empty()) << bytes.size() << " bytes";
    EXPECT_EQ(texture.size, glm::ivec2(side, side));
    EXPECT_EQ(TexelsOf(texture, GL_RED)[size_t(side) * side / 2], 0);
}

TEST_F(TextureTest, FileThatNeverOpensGivesUpAndKeepsTheDefault)
{
    const std::string path = "gpu_test_locked.png";
    if (!MakeUnopenableFile(path))
        GTEST_SKIP() << "no way to make an unreadable file here";
    const double before = FileOpenGiveUpSeconds();
    FileOpenGiveUpSeconds() = 0.2;
    LogCapture log;
    Texture texture(path);
    FileOpenGiveUpSeconds() = before;
    std::filesystem::remove(path);
    EXPECT_EQ(log.Count("File exists but could not be opened. assuming it is being written to and will wait.",
                        LOG_LEVEL_WARNING),
              1);
    EXPECT_EQ(log.Count("Texture File request: " + path + " could not be opened. using default", LOG_LEVEL_ERROR), 1);
    ExpectDefaultPicture(texture);
}
