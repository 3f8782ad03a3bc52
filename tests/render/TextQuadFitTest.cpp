// Glyph quads fitted to their bitmaps draw exactly the bytes that whole-cell
// quads draw: every printable code, descenders, wide and narrow glyphs,
// several sizes, colours, thickened and thinned strokes, stretched texts,
// several lines, depth-tested texts. A fit cut too tight must show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "render/Shader.h"
#include "render/text/DistanceTransform.h"
#include "render/text/Font.h"
#include "render/text/FontLibrary.h"
#include "render/text/TextObject.h"

namespace {
// Every render and the atlas check use this one font, so all three tests see the same glyph set.
Font* GameFont()
{
    return GetFont("ThaleahFat_TTF.ttf");
}

struct Span {
    glm::vec4 colour;
    std::u16string text;
};

// Render copies each field onto the TextObject: extra to glyphExtra, scale, depthTest, depthFake
// to depthFakeFactor and alignment. The defaults give plain, unscaled text without depth testing.
struct Case {
    const char* name;
    float size; // target pixels per font pixel
    std::vector<std::vector<Span>> lines;
    float extra = 0.0f;
    glm::vec2 scale{1.0f, 1.0f};
    bool depthTest = false;
    float depthFake = 0.0f;
    // Only 0 is treated specially in Render: it puts the origin at the target's horizontal middle
    // instead of the left margin.
    int alignment = -1;
    // Four different corner colours on every glyph.
    bool gradient = false;
};

const glm::vec4 kWhite(1, 1, 1, 1), kYellow(1, 1, 0, 1), kRed(1, 0, 0, 1), kBlue(0, 0.5f, 1, 1),
    kHalfGreen(0.2f, 0.9f, 0.3f, 0.6f);

// The codes from `first` to `last` (127 aside), in lines of `perLine`.
std::vector<std::vector<Span>> Codes(glm::vec4 colour, int first = 33, int last = 300, size_t perLine = 40)
{
    std::vector<std::vector<Span>> lines;
    std::u16string line;
    for (int code = first; code <= last; ++code) {
        if (code == 127)
            continue;
        // Codes above 255 still fit in one UTF-16 unit, so each code is one character of the line.
        line.push_back(static_cast<char16_t>(code));
        if (line.size() == perLine) {
            lines.push_back({{colour, line}});
            line.clear();
        }
    }
    // The remainder is always pushed. With the defaults, 33..300 less 127 is 267 codes: six lines
    // of 40 and a seventh of 27. A count that is a multiple of perLine would add an empty last
    // line.
    lines.push_back({{colour, line}});
    return lines;
}

// Each inner vector becomes one TextObject in Render. Its spans are joined into one string and
// differ only in colour. The last line's colour has alpha 0.6, so blending also enters the
// comparison.
const std::vector<std::vector<Span>> kMixed = {
    {{kWhite, u"ALERT: Anomalous behavior detected in"}, {kBlue, u" System Logs"}},
    {{kYellow, u"gjpqy |WM@il.,;:!"}, {kRed, u" [ERROR] ~`^_"}},
    {{kHalfGreen, u"Home is Calling... /   [][][]   \\   :  :"}},
};

// Entries fill Case's fields in declaration order, so the trailing values are extra, scale,
// depthTest, depthFake, alignment and gradient. AFitCutTooTightShows reuses entry 0.
std::vector<Case> Cases()
{
    return {
        {"every code, the console at 1080 lines", 0.26f, Codes(kWhite)},
        {"every code, the console at 720 lines", 0.17f, Codes(kYellow)},
        {"codes to 166 at the hint's size", 0.65f, Codes(kBlue, 33, 166, 20)},
        {"codes from 167 at the hint's size", 0.65f, Codes(kRed, 167, 300, 20)},
        {"mixed, tiny", 0.05f, kMixed},
        {"mixed, small", 0.1f, kMixed},
        {"mixed, the hint", 0.65f, kMixed},
        {"mixed, large", 2.0f, {{{kRed, u"gWi@q"}}}},
        {"thickened strokes", 0.3f, kMixed, 4.0f},
        {"thinned strokes", 0.3f, kMixed, -2.0f},
        {"strongly thickened", 0.3f, kMixed, 12.0f},
        {"stretched", 0.3f, kMixed, 0.0f, {1.7f, 0.6f}},
        {"depth-tested, depth varying per glyph", 0.3f, kMixed, 0.0f, {1, 1}, true, 0.01f},
        {"several lines in one text, centred", 0.3f,
         {{{kWhite, u"first line gjq\nsecond, longer line WM\n\nfourth"}}}, 0.0f, {1, 1}, false, 0.0f, 0},
        {"corner colours", 0.4f, kMixed, 0.0f, {1, 1}, false, 0.0f, -1, true},
    };
}

constexpr int kWidth = 1000, kHeight = 700;

// Draws the case's lines from the top left on a dark desktop tone; `material`
// replaces the texts' program when set.
std::vector<uint8_t> Render(const Case& c, bool fit, Shader* program = nullptr)
{
    // Both renders of a case go through this one path, so the shortcut switch is the only
    // difference between the two pictures.
    SetTextShortcuts(fit);
    TextTarget target(kWidth, kHeight);
    target.Begin(glm::vec4(0.10f, 0.11f, 0.14f, 1.0f));
    // The pen starts 4 pixels below the top edge and moves down one text at a time.
    float top = kHeight - 4.0f;
    // Fractional origins: glyph edges fall between pixels.
    float left = 3.37f;
    for (const auto& spans : c.lines) {
        std::u16string all;
        for (const Span& span : spans)
            all += span.text;
        TextObject text(GameFont(), std::u16string_view(all));
        // Records are indexed by position in the joined string, so every code unit of a span gets
        // that span's colour. With gradient, corner 3 gets (1, 1, 0.5, 0.95) and corner 0 gets (0,
        // 0, 0.5, 0.5).
        size_t i = 0;
        for (const Span& span : spans)
            for (size_t k = 0; k < span.text.size(); ++k, ++i)
                for (int corner = 0; corner < 4; ++corner)
                    text.block.records[i].colors[corner] =
                        c.gradient ? glm::vec4(corner & 1, corner >> 1, 0.5f, 0.5f + 0.15f * corner) : span.colour;
        if (program)
            text.drawMaterial = Material(program);
        text.fontSize = FontSizeForPixels(c.size);
        text.scale = c.scale;
        text.glyphExtra = c.extra;
        text.depthTest = c.depthTest;
        text.depthFakeFactor = c.depthFake;
        text.alignment = c.alignment;
        const float origin = c.alignment == 0 ? kWidth / 2.0f : left;
        // The baseline sits 70 font pixels, scaled, below the pen. At size 0.3 and vertical scale
        // 1 that is 21 target pixels.
        text.Draw({origin, top - 70.0f * c.size * c.scale.y});
        const int breaks = static_cast<int>(std::count(all.begin(), all.end(), u'\n'));
        // A text takes 128 font pixels plus 75 for each line break, with 2% slack and 3 pixels of
        // gap. For size 0.26 without breaks: 128 × 0.26 × 1.02 + 3 ≈ 36.9 pixels.
        top -= (128.0f + 75.0f * breaks) * c.size * c.scale.y * 1.02f + 3.0f;
        // Each text starts a further 0.29 pixel to the right, so each row of glyph edges meets the
        // pixel grid at a different phase.
        left += 0.29f;
    }
    // A negative top means later texts were drawn below the target and were never compared.
    EXPECT_GT(top, 0.0f) << "the case does not fit the target";
    std::vector<uint8_t> pixels = target.Pixels();
    // Shortcuts are left on whichever value fit had, so the next Render or test starts from the
    // same state.
    SetTextShortcuts(true);
    return pixels;
}

int DifferentBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    // The length difference is added, so vectors of different sizes never compare as equal.
    return n + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

// Pixels that differ from the background: the picture is not empty.
int LitPixels(const std::vector<uint8_t>& p)
{
    // The background pixel comes from a 1 × 1 target cleared with Render's colour, so it holds
    // exactly the bytes that clear produces.
    const std::vector<uint8_t> empty = [] {
        TextTarget t(1, 1);
        t.Begin(glm::vec4(0.10f, 0.11f, 0.14f, 1.0f));
        return t.Pixels();
    }();
    int n = 0;
    // Each step covers one RGBA pixel. The i + 3 bound skips a trailing partial pixel.
    for (size_t i = 0; i + 3 < p.size(); i += 4)
        n += !std::equal(empty.begin(), empty.end(), p.begin() + static_cast<std::ptrdiff_t>(i));
    return n;
}

void SaveDifference(const std::string& name, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    std::vector<uint8_t> d(a.size());
    for (size_t i = 0; i < a.size(); i += 4) {
        const bool same = std::equal(a.begin() + i, a.begin() + i + 4, b.begin() + i);
        // Pixels that match are kept at a quarter brightness and pixels that differ turn magenta,
        // so the differences stand out in the saved PNG.
        d[i] = same ? a[i] / 4 : 255;
        d[i + 1] = same ? a[i + 1] / 4 : 0;
        d[i + 2] = same ? a[i + 2] / 4 : 255;
        d[i + 3] = 255;
    }
    std::filesystem::create_directories("test-output");
    SavePng("test-output/text_fit_" + name + ".png", d, kWidth, kHeight);
}

// The text program with the margin around each glyph's bitmap replaced.
Shader* ProgramWithMargin(const std::string& variant, const std::string& margin)
{
    std::ifstream in("shaders/TextDraw.vert");
    std::stringstream source;
    source << in.rdbuf();
    std::string text = source.str();
    // This must match the shader's margin line character for character. If it does not, the
    // function returns null and the test fails on that.
    const std::string line = "float margin = max(extra, 0.0) + 1.25 * pixel + 4.0;";
    const size_t at = text.find(line);
    if (at == std::string::npos)
        return nullptr;
    text.replace(at, line.size(), "float margin = " + margin + ";");
    const std::string file = "TextDrawFitTest_" + variant + ".vert";
    // The edited source is written beside the original so that GetShader can name it like the
    // other stage file. It is removed once the program is built.
    std::ofstream("shaders/" + file) << text;
    Shader* shader = GetShader({{GL_VERTEX_SHADER, file}, {GL_FRAGMENT_SHADER, "TextDraw.frag"}});
    std::filesystem::remove("shaders/" + file);
    return shader;
}
} // namespace

class TextQuadFitTest : public GlTest {};

TEST_F(TextQuadFitTest, FittedQuadsDrawTheWholeCellsBytes)
{
    ASSERT_FALSE(GameFont()->glyphs.empty());
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> cells = Render(c, false);
        const std::vector<uint8_t> fitted = Render(c, true);
        // At least 500 lit pixels keeps two empty pictures from passing as equal.
        EXPECT_GT(LitPixels(cells), 500);
        const int different = DifferentBytes(cells, fitted);
        EXPECT_EQ(different, 0);
        // A PNG is written only when the pictures differ.
        if (different != 0)
            SaveDifference(c.name, cells, fitted);
    }
}

// The comparison above would see a fit that cuts into what the glyphs show.
TEST_F(TextQuadFitTest, AFitCutTooTightShows)
{
    const struct {
        const char* name;
        const char* margin;
    } fits[] = {
        // The glyphs' shading reaches about three quarters of a pixel past
        // the bitmap (plus extra).
        {"at_the_bitmap", "0.0"},
        {"half_a_pixel_past_the_bitmap", "max(extra, 0.0) + 0.5 * pixel"},
        {"a_pixel_inside_the_bitmap", "-pixel"},
    };
    // One whole-cell reference serves all three margins.
    const Case c = Cases()[0]; // every code
    const std::vector<uint8_t> cells = Render(c, false);
    for (const auto& fit : fits) {
        SCOPED_TRACE(fit.name);
        Shader* program = ProgramWithMargin(fit.name, fit.margin);
        ASSERT_NE(program, nullptr) << "the text program's margin line has changed";
        ASSERT_TRUE(program->linked);
        // Every margin smaller than the shading's reach must change at least one byte, or the
        // first test could not detect a fit cut too tight.
        EXPECT_GT(DifferentBytes(cells, Render(c, true, program)), 0);
    }
}

// The shortcuts take the largest step between neighbouring texels of a cell
// as given; the built atlas must keep within it.
TEST_F(TextQuadFitTest, NeighbouringTexelsOfTheBuiltAtlasDifferByNoMoreThanTheShortcutsAssume)
{
    const Font& font = *GameFont();
    ASSERT_FALSE(font.glyphs.empty());
    const int w = font.atlas.size.x, h = font.atlas.size.y, cell = kSdfCellSize;
    std::vector<int8_t> field(static_cast<size_t>(w) * h);
    // With a pack alignment of 1, rows are not padded to 4 bytes, so row y starts at y × w.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BYTE reads the field as signed bytes, with 127 at the top of the range.
    glGetTextureImage(font.atlas.id, 0, GL_RED, GL_BYTE, static_cast<GLsizei>(field.size()), field.data());
    int most = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = field[static_cast<size_t>(y) * w + x];
            // Pairs that cross a cell boundary are skipped because neighbouring cells hold
            // unrelated glyphs. With a cell of 8, x = 6 is compared with 7, but 7 is not compared
            // with 8.
            if ((x + 1) % cell != 0)
                most = std::max(most, std::abs(field[static_cast<size_t>(y) * w + x + 1] - v));
            if ((y + 1) % cell != 0)
                most = std::max(most, std::abs(field[static_cast<size_t>(y + 1) * w + x] - v));
        }
    EXPECT_GT(most, 0);
    // The byte step is scaled by 127 to the spread. A step of 20 stands for 20 / 127 × kSdfSpread
    // and must not exceed maxTexelStep.
    EXPECT_LE(static_cast<float>(most) / 127.0f * kSdfSpread, font.maxTexelStep);
}
