// Drawn text, read back: glyphs land where the layout puts them, in their
// colours, with clean edges at the sizes the game uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "render/text/FontLibrary.h"
#include "render/text/TextObject.h"

namespace {
Font* GameFont()
{
    return GetFont("ThaleahFat_TTF.ttf");
}

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
};

// Bounding box of the pixels inside [fromX, toX) whose alpha exceeds `alpha`.
Box LitBox(const TextTarget& t, const std::vector<uint8_t>& p, int fromX, int toX, int alpha)
{
    Box b;
    for (int y = 0; y < t.height; ++y)
        for (int x = std::max(fromX, 0); x < std::min(toX, t.width); ++x)
            if (t.At(p, x, y).a > alpha) {
                b.x0 = std::min(b.x0, x);
                b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

void SetColour(TextObject& text, glm::vec4 colour)
{
    for (int i = 0; i < kTextCapacity; ++i)
        for (glm::vec4& c : text.block.records[i].colors)
            c = colour;
}
} // namespace

class TextPixelTest : public GlTest {};

TEST_F(TextPixelTest, GlyphsAppearWhereTheLayoutPutsThem)
{
    TextTarget target(320, 160);
    target.Begin();
    TextObject text(GameFont(), std::u16string_view(u"H.I"));
    SetColour(text, glm::vec4(1, 1, 0, 1));
    text.depthTest = false;
    const float s = 0.5f; // target pixels per font pixel
    text.fontSize = FontSizeForPixels(s);
    const glm::vec2 origin(40.0f, 110.0f);
    text.Draw(origin);
    const std::vector<uint8_t> pixels = target.Pixels();

    // Each glyph's coverage fills its bitmap box (the font's pixel strokes
    // reach the box edges), scaled and placed by its record.
    for (int i = 0; i < 3; ++i) {
        const GlyphRecord& g = *GameFont()->Glyph(text.block.codes[i]);
        const glm::vec2 centre = origin + text.block.records[i].offset * s;
        const float halfW = g.width * s / 2.0f, halfH = g.rows * s / 2.0f;
        const Box box = LitBox(target, pixels, static_cast<int>(centre.x - halfW - 4),
                               static_cast<int>(centre.x + halfW + 4), 127);
        ASSERT_FALSE(box.Empty()) << i;
        EXPECT_NEAR(box.x0, centre.x - halfW, 1.5) << i;
        EXPECT_NEAR(box.x1 + 1, centre.x + halfW, 1.5) << i;
        EXPECT_NEAR(box.y0, centre.y - halfH, 1.5) << i;
        EXPECT_NEAR(box.y1 + 1, centre.y + halfH, 1.5) << i;
    }
    // 'H': its bar crosses the centre, its top half is open between the
    // stems; the colour is the records' yellow.
    const GlyphRecord& hg = *GameFont()->Glyph(u'H');
    const glm::vec2 h = origin + text.block.records[0].offset * s;
    const Rgba bar = target.At(pixels, int(h.x), int(h.y));
    EXPECT_EQ(bar, (Rgba{255, 255, 0, 255}));
    EXPECT_LT(target.At(pixels, int(h.x), int(h.y + hg.rows * s * 0.3f)).a, 64);
}

TEST_F(TextPixelTest, MissingFontDrawsNothing)
{
    TextTarget target(64, 64);
    target.Begin();
    TextObject text(GetFont("NoSuchFontForText.ttf"), std::u16string_view(u"Hello"));
    text.fontSize = FontSizeForPixels(0.2f);
    text.Draw({2.0f, 40.0f});
    const std::vector<uint8_t> pixels = target.Pixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 0; }));
}

// Texts at the sizes the game uses, in the intro's colours (a colour per
// span, as the console colours its lines), over a dark desktop tone; saved
// for a person to look at.
TEST_F(TextPixelTest, SizesAndColoursScreenshot)
{
    TextTarget target(1000, 560);
    const glm::vec4 background(0.10f, 0.11f, 0.14f, 1.0f);
    target.Begin(background);
    const glm::vec4 white(1, 1, 1, 1), yellow(1, 1, 0, 1), red(1, 0, 0, 1), blue(0, 0.5f, 1, 1);
    struct Span {
        glm::vec4 colour;
        std::u16string text;
    };
    struct Line {
        float size; // target pixels per font pixel
        std::vector<Span> spans;
    };
    // The intro console at 720 and 1080 lines is 0.17 and 0.26, its skip hint
    // 0.43 and 0.65; game windows show smaller and larger texts.
    const std::vector<Line> lines = {
        {0.10f, {{white, u"ALERT: Anomalous behavior detected in"}, {blue, u" System Logs"}, {red, u" 0123456789"}}},
        {0.13f, {{yellow, u"[WARNING] Anomalies consistent with ghostly interference..."}, {white, u" !?#%&@$"}}},
        {0.17f, {{white, u"ALERT: Anomalous behavior detected in"}, {blue, u" System Logs"}}},
        {0.17f, {{red, u"---------------- CATASTROPHIC FAILURE ----------------"}}},
        {0.26f, {{yellow, u"Unrecognised internal error"}, {blue, u" Attempting exorcism routines..."}}},
        {0.26f, {{red, u"Emergency response failed! "}, {white, u"éèüßćŁÅØ"}}},
        {0.43f, {{white, u"Press space to skip!"}, {yellow, u" Home..."}}},
        {0.65f, {{blue, u"Gloomcatcher "}, {red, u"BOO!"}, {white, u" gjpqy"}}},
        {1.00f, {{yellow, u"Ghost "}, {white, u"Aa"}, {red, u"@"}}},
    };
    std::vector<TextObject> texts;
    texts.reserve(lines.size());
    float top = 556.0f;
    for (const Line& line : lines) {
        std::u16string all;
        for (const Span& span : line.spans)
            all += span.text;
        texts.emplace_back(GameFont(), std::u16string_view(all));
        TextObject& text = texts.back();
        size_t i = 0;
        for (const Span& span : line.spans)
            for (size_t k = 0; k < span.text.size(); ++k, ++i)
                for (glm::vec4& c : text.block.records[i].colors)
                    c = span.colour;
        text.fontSize = FontSizeForPixels(line.size);
        text.depthTest = false;
        // The origin lies 64 font pixels above the baseline.
        text.Draw({8.0f, top - 20.0f * line.size});
        top -= 128.0f * line.size * 0.95f + 4.0f;
    }
    ASSERT_GT(top, 0.0f);
    const std::vector<uint8_t> pixels = target.Pixels();
    std::filesystem::create_directories("test-output");
    EXPECT_TRUE(SavePng("test-output/text_sizes.png", pixels, target.width, target.height));

    // Every colour shows in full strength somewhere: the strokes are solid,
    // not only blended rims.
    for (const glm::vec4& c : {white, yellow, red, blue}) {
        const Rgba want{uint8_t(c.r * 255 + 0.5f), uint8_t(c.g * 255 + 0.5f), uint8_t(c.b * 255 + 0.5f), 255};
        int solid = 0;
        for (int py = 0; py < target.height; ++py)
            for (int px = 0; px < target.width; ++px)
                solid += ColourDistance(target.At(pixels, px, py), want) <= 6;
        EXPECT_GT(solid, 500) << want;
    }
}
