/*
 * Tests the drawn desktop, composed from a wallpaper, an icon strip and a taskbar picture into a
 * bottom-up RGBA buffer with alpha 1. It checks that the taskbar spans the bottom at a whole scale
 * taken from the screen's height, that the wallpaper is enlarged by a whole factor about the
 * centre, and that the icons sit at the top left. It also checks that a missing, damaged, wrongly
 * sized or special file fails with a message naming it.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "display/DrawnDesktop.h"
#include "display/PngPicture.h"
#include "support/SpecialFiles.h"
#include "support/TempFiles.h"

namespace {

// The palette colours the taskbar picture's plain part is drawn in (tools/art/pixart.py).
const std::vector<int> kSteelHi = {150, 176, 226, 1};
// Alpha is 1 in each colour to match the composer's output, whose alpha bytes the first test
// requires to be 1.
const std::vector<int> kNavy = {24, 32, 62, 1};
const std::vector<int> kInk = {4, 6, 14, 1};
const std::vector<int> kGreenDark = {18, 84, 58, 1};

// Pixel (x, y) with y counted from the top, as a player sees the screen.
std::vector<int> At(const std::vector<uint8_t>& out, int width, int height, int x, int y)
{
    // Row 0 of the buffer is the bottom of the screen: with height 480, y 0 reads buffer row 479.
    const uint8_t* p = &out[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(DrawnDesktop, EveryScreenSizeGetsTheTaskbarAlongTheBottomAtAWholeScale)
{
    struct Case {
        int width, height, scale;
    };
    // The scale is a whole number that grows with the screen's height.
    const Case cases[] = {{640, 480, 1}, {1280, 720, 2}, {1920, 1080, 3}, {333, 201, 1}, {3840, 2160, 6},
                          {800, 1280, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The listed scales agree with height / 360 rounded down, and are at least 1: 1280 / 360 =
        // 3.56 gives 3, and 201 gives 1.
        ASSERT_EQ(DrawnDesktopScale(c.height), c.scale);
        std::vector<uint8_t> out;
        std::string why;
        ASSERT_TRUE(ComposeDrawnDesktop(c.width, c.height, out, why)) << why;
        ASSERT_EQ(out.size(), static_cast<size_t>(c.width) * c.height * 4);
        for (size_t i = 3; i < out.size(); i += 4)
            ASSERT_EQ(out[i], 1) << "pixel " << i / 4;
        const int k = c.scale;
        // The bar is 16 texels tall and each texel is k pixels, so at 1920 x 1080, with k = 3, the
        // bar starts at row 1080 - 48 = 1032.
        const int top = c.height - 16 * k;
        // Along the middle of the bar: the lit edge, the body, the ink line, each k rows.
        const int x = c.width / 2;
        for (int r = 0; r < k; ++r) {
            EXPECT_EQ(At(out, c.width, c.height, x, top + r), kSteelHi) << "row " << top + r;
            EXPECT_EQ(At(out, c.width, c.height, x, c.height - 1 - r), kInk) << "row " << c.height - 1 - r;
        }
        // Texel row 8 of the bar, inside its body, is navy.
        EXPECT_EQ(At(out, c.width, c.height, x, top + 8 * k), kNavy);
        // The row just above the bar must not be the lit edge; if it were, the bar would have
        // started too high.
        EXPECT_NE(At(out, c.width, c.height, x, top - 1), kSteelHi) << "the bar is taller than 16 texels";
        // The start button's key at the left end.
        EXPECT_EQ(At(out, c.width, c.height, 44 * k, top + 12 * k), kGreenDark);
    }
}

TEST(DrawnDesktop, TheWallpaperCoversTheScreenAtAWholeFactorAboutItsCentre)
{
    PngPicture wallpaper;
    std::string why;
    ASSERT_TRUE(LoadPngFile("Assets/Desktop_Wallpaper.png", wallpaper, why)) << why;
    struct Case {
        int width, height, cover;
    };
    const Case cases[] = {{1920, 1080, 4}, {1280, 720, 3}, {640, 480, 2}, {480, 270, 1}, {1000, 200, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint8_t> out;
        ASSERT_TRUE(ComposeDrawnDesktop(c.width, c.height, out, why)) << why;
        // The offsets centre the enlarged wallpaper and go negative where it overhangs the screen.
        // (x - ox) / cover then picks the texel under screen pixel x, each texel filling a cover x
        // cover block.
        const int ox = (c.width - wallpaper.width * c.cover) / 2, oy = (c.height - wallpaper.height * c.cover) / 2;
        // Points right of the icons and above the taskbar show only wallpaper.
        for (int y : {c.height / 4, c.height / 2}) {
            for (int x : {c.width / 2, c.width - 1, c.width * 3 / 4}) {
                const uint8_t* w = wallpaper.At((x - ox) / c.cover, (y - oy) / c.cover);
                EXPECT_EQ(At(out, c.width, c.height, x, y), (std::vector<int>{w[0], w[1], w[2], 1}))
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST(DrawnDesktop, TheIconsSitTopLeftAtTheScreensScale)
{
    PngPicture icons;
    std::string why;
    ASSERT_TRUE(LoadPngFile("Assets/Desktop_Icons.png", icons, why)) << why;
    struct Case {
        int width, height, k, cells;
    };
    // 300 rows hold four 48 + 8 texel cells above the bar; 100 rows only one.
    const Case cases[] = {{400, 300, 1, 4}, {400, 100, 1, 1}, {900, 720, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<uint8_t> out;
        ASSERT_TRUE(ComposeDrawnDesktop(c.width, c.height, out, why)) << why;
        // Each icon is a 48-texel cell of the strip, drawn 8 texels from the left and 8 + 56 *
        // cell from the top, all times k: at k = 2, cell 2 starts at screen row 240.
        for (int cell = 0; cell < c.cells; ++cell) {
            int matched = 0, opaque = 0;
            for (int y = 0; y < 48 * c.k; ++y) {
                for (int x = 0; x < 48 * c.k; ++x) {
                    const uint8_t* s = icons.At(cell * 48 + x / c.k, y / c.k);
                    // Only fully opaque texels must match exactly; translucent ones are skipped.
                    if (s[3] != 255)
                        continue;
                    ++opaque;
                    matched += At(out, c.width, c.height, 8 * c.k + x, (8 + cell * 56) * c.k + y)
                        == std::vector<int>{s[0], s[1], s[2], 1};
                }
            }
            // Requires at least one opaque texel, because a cell with none would match vacuously.
            EXPECT_GT(opaque, 0);
            EXPECT_EQ(matched, opaque) << "icon " << cell;
        }
        EXPECT_EQ(At(out, c.width, c.height, c.width / 2, c.height - 16 * c.k), kSteelHi) << "the bar is whole";
    }
}

TEST(DrawnDesktop, MissingOrWrongPicturesAreNamed)
{
    const std::string folder = TempPath("drawn") + "/";
    std::filesystem::create_directories(folder);
    auto copy = [](const std::string& from, const std::string& to) {
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    };
    // Copies of all three assets are made, so each case damages only its own file.
    for (const char* name : {"Desktop_Wallpaper.png", "Desktop_Icons.png", "Desktop_Taskbar.png"})
        copy(std::string("Assets/") + name, folder + name);
    enum class Damage { Remove, Text, CutShort, IconsInstead };
    struct Case {
        const char* file;
        Damage damage;
        const char* fragment;
    };
    const Case cases[] = {
        {"Desktop_Taskbar.png", Damage::Remove, "Desktop_Taskbar.png"},
        {"Desktop_Wallpaper.png", Damage::Text, "Desktop_Wallpaper.png: not a PNG file"},
        {"Desktop_Icons.png", Damage::CutShort, "Desktop_Icons.png: it cannot be decoded"},
        {"Desktop_Taskbar.png", Damage::IconsInstead, "Desktop_Taskbar.png: not 128 x 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const std::string path = folder + c.file;
        switch (c.damage) {
        case Damage::Remove:
            std::filesystem::remove(path);
            break;
        case Damage::Text:
            std::ofstream(path, std::ios::binary) << "not a picture";
            break;
        case Damage::CutShort:
            // 60 bytes keep the PNG signature, so this case fails in decoding rather than at the
            // format check, unlike the text case.
            std::filesystem::resize_file(path, 60);
            break;
        case Damage::IconsInstead:
            // The icon strip is a valid PNG of the wrong size, refused against the taskbar's
            // required 128 x 16.
            copy(folder + "Desktop_Icons.png", path);
            break;
        }
        std::vector<uint8_t> out;
        std::string why;
        // The last argument replaces the folder the pictures are read from.
        EXPECT_FALSE(ComposeDrawnDesktop(320, 240, out, why, folder));
        EXPECT_NE(why.find(c.fragment), std::string::npos) << why;
        // Restores the damaged file so the next case starts from three good pictures.
        copy(std::string("Assets/") + c.file, path);
    }
}

// A FIFO, socket, device or folder in a picture's place: refused unopened
// (a FIFO would block the start), named with what it is.
TEST(DrawnDesktop, SomethingNotARegularFileInAPicturesPlaceIsNamed)
{
    const std::string folder = TempPath("drawn-special") + "/";
    std::filesystem::create_directories(folder);
    for (const char* name : {"Desktop_Wallpaper.png", "Desktop_Icons.png", "Desktop_Taskbar.png"})
        std::filesystem::copy_file(std::string("Assets/") + name, folder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    const std::string path = folder + "Desktop_Icons.png";
    // Each kind is made in the icons' place and must fail both the plain load and composition; the
    // composition message puts the file name and ": " before the load's reason.
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        PngPicture picture;
        std::string reason;
        EXPECT_FALSE(LoadPngFile(path, picture, reason));
        // rfind at position 0 returns 0 only when the reason starts with the kind's text.
        EXPECT_EQ(reason.rfind(kind.reason, 0), 0u) << reason;
        std::vector<uint8_t> out;
        std::string why;
        EXPECT_FALSE(ComposeDrawnDesktop(320, 240, out, why, folder));
        EXPECT_NE(why.find("Desktop_Icons.png: " + std::string(kind.reason)), std::string::npos) << why;
        // Clears the path before the next kind is made there.
        RemoveSpecialFile(path);
    }
}
