// The conversions of X11 pixels to the renderer's bottom-up RGBA and the
// black-root check; the capture itself is in MainWindowTest.
#include <gtest/gtest.h>

#include "display/DesktopCapture.h"

namespace {

// Returns the pixel's four bytes, alpha included, as ints, so that a failed comparison prints
// numbers instead of characters.
std::vector<int> Rgb(const std::vector<uint8_t>& out, size_t pixel)
{
    return {out[pixel * 4], out[pixel * 4 + 1], out[pixel * 4 + 2], out[pixel * 4 + 3]};
}

} // namespace

// Each case converts one pixel, one wide and one high, with the stride equal to its stored byte
// count, so 2-, 3- and 4-byte pixels are all read packed. Alpha comes out as 1, not 255.
TEST(DesktopPixels, MaskedPixelsOfEveryDepthBecomeEightBitChannels)
{
    struct Case {
        const char* name;
        PixelMasks masks;
        std::vector<uint8_t> pixel; // one pixel's bytes as the server stores them
        std::vector<int> rgba;
    };
    // The fields, as the cases use them, are bits a pixel, whether bytes are stored most
    // significant first, then the red, green and blue masks. The Msb case swaps the 565 bytes and
    // expects the same colour.
    const PixelMasks rgb565{16, false, 0xF800, 0x07E0, 0x001F};
    const PixelMasks rgb565Msb{16, true, 0xF800, 0x07E0, 0x001F};
    // In the lowest-step case, 0x00100401 gives 1 in every channel, and 1 * 255 / 1023 rounds to
    // 0, so one 10-bit step is lost at eight bits.
    const PixelMasks rgb30{32, false, 0x3FF00000, 0x000FFC00, 0x000003FF};
    const PixelMasks bgr30{32, false, 0x000003FF, 0x000FFC00, 0x3FF00000};
    const PixelMasks rgb888{24, false, 0xFF0000, 0x00FF00, 0x0000FF};
    const PixelMasks bgrx{32, false, 0x0000FF, 0x00FF00, 0xFF0000};
    // Expected values are round(v * 255 / max) worked by hand.
    const Case cases[] = {
        {"565 white", rgb565, {0xFF, 0xFF}, {255, 255, 255, 1}},
        {"565 black", rgb565, {0x00, 0x00}, {0, 0, 0, 1}},
        // r 31, g 32, b 1: 0xFC01 little-endian.
        {"565 mixed", rgb565, {0x01, 0xFC}, {255, 130, 8, 1}},
        {"565 stored most significant byte first", rgb565Msb, {0xFC, 0x01}, {255, 130, 8, 1}},
        // r 1023, g 512, b 4: 0x3FF80004.
        {"30-bit", rgb30, {0x04, 0x00, 0xF8, 0x3F}, {255, 128, 1, 1}},
        {"30-bit with red in the low bits", bgr30, {0x04, 0x00, 0xF8, 0x3F}, {1, 128, 255, 1}},
        {"30-bit lowest step", rgb30, {0x01, 0x04, 0x10, 0x00}, {0, 0, 0, 1}},
        {"24 bits a pixel", rgb888, {0x30, 0x20, 0x10}, {0x10, 0x20, 0x30, 1}},
        {"32-bit with red in the low byte", bgrx, {0x10, 0x20, 0x30, 0x99}, {0x10, 0x20, 0x30, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked first, so a layout the converter would refuse fails here rather than as a wrong
        // colour.
        ASSERT_TRUE(CanConvert(c.masks));
        std::vector<uint8_t> out;
        ConvertMaskedTopDownToRgbaBottomUp(c.pixel.data(), 1, 1, static_cast<int>(c.pixel.size()), c.masks, out);
        EXPECT_EQ(Rgb(out, 0), c.rgba);
    }
}

TEST(DesktopPixels, MaskedRowsComeOutBottomUpWithTheirPaddingSkipped)
{
    // 2 x 2 565 pixels in rows of 6 bytes: top row red, green; bottom row blue, white.
    const uint8_t src[] = {
        0x00, 0xF8, 0xE0, 0x07, 0xAA, 0xAA,
        0x1F, 0x00, 0xFF, 0xFF, 0xAA, 0xAA,
    };
    std::vector<uint8_t> out;
    // Stride 6 holds two 2-byte pixels and two 0xAA padding bytes; the 16-byte result shows the
    // padding is dropped. The source's bottom row (blue, white) becomes output pixels 0 and 1.
    ConvertMaskedTopDownToRgbaBottomUp(src, 2, 2, 6, PixelMasks{16, false, 0xF800, 0x07E0, 0x001F}, out);
    ASSERT_EQ(out.size(), 16u);
    EXPECT_EQ(Rgb(out, 0), (std::vector<int>{0, 0, 255, 1}));
    EXPECT_EQ(Rgb(out, 1), (std::vector<int>{255, 255, 255, 1}));
    EXPECT_EQ(Rgb(out, 2), (std::vector<int>{255, 0, 0, 1}));
    EXPECT_EQ(Rgb(out, 3), (std::vector<int>{0, 255, 0, 1}));
}

TEST(DesktopPixels, LayoutsWeCannotReadAreRefused)
{
    struct Case {
        const char* name;
        PixelMasks masks;
    };
    // The refused cases are a colour-map depth, a zero mask, a mask whose bits are not contiguous
    // (0xF200) and a mask reaching past the pixel's 16 bits.
    const Case cases[] = {
        {"8 bits a pixel (a colour map)", {8, false, 0xE0, 0x1C, 0x03}},
        {"no blue", {16, false, 0xF800, 0x07E0, 0}},
        {"a mask with a hole", {16, false, 0xF000 | 0x0200, 0x07E0, 0x001F}},
        {"a mask past the pixel", {16, false, 0x1F0000, 0x07E0, 0x001F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CanConvert(c.masks));
    }
}

TEST(DesktopPixels, OnlyAPictureBelowTheThresholdEverywhereIsBlack)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> pixels;
        bool black;
    };
    const Case cases[] = {
        {"all zero", {0, 0, 0, 1, 0, 0, 0, 1}, true},
        {"dark noise", {7, 3, 0, 1, 1, 7, 5, 1}, true},
        {"one pixel at the threshold in blue", {0, 0, 0, 1, 0, 0, 8, 1}, false},
        {"a dark grey desktop", {20, 20, 24, 1, 20, 20, 24, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 8 is the threshold: one blue channel of exactly 8 makes the picture not black, so every
        // channel of every pixel must be strictly below it.
        EXPECT_EQ(IsNearlyBlack(c.pixels, 8), c.black);
    }
}
