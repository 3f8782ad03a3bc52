// Text layout and the text block: pen movement, line feeds, alignment,
// direction, colours, capacity and codes without glyphs.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <GL/glew.h>

#include "TextTestSupport.h"
#include "render/text/FontLibrary.h"
#include "render/text/TextObject.h"

namespace {
Font* GameFont()
{
    return GetFont("ThaleahFat_TTF.ttf");
}

// Dereferences the font's glyph without a check, so it is only used for codes the font has.
const GlyphRecord& G(char16_t c)
{
    return *GameFont()->Glyph(c);
}

// Where the layout puts a glyph's quad centre for a pen position.
glm::vec2 Centre(char16_t c, int penX, int penY)
{
    // x is pen x + bearingX + width / 2, and y is pen y + bearingY − rows / 2 − 64. For example,
    // bearingX 2, width 10, bearingY 20 and rows 20 at pen (0, 0) give (7, −54).
    const GlyphRecord& g = G(c);
    return {static_cast<float>(penX + g.bearingX) + g.width / 2.0f,
            static_cast<float>(penY + g.bearingY) - g.rows / 2.0f - 64.0f};
}

int Advance(char16_t c)
{
    // Shifting right by 6 divides the advance by 64 and drops the remainder, so 650 gives 10
    // pixels.
    return G(c).advanceX >> 6;
}

// Triangles the draw call produced (before clipping).
GLuint64 TrianglesOf(TextObject& text)
{
    // GL_PRIMITIVES_GENERATED counts triangles before clipping, so off-target glyphs still count.
    // Reading GL_QUERY_RESULT waits until the draw has finished.
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    text.Draw({0.0f, 0.0f});
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint64 triangles = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &triangles);
    glDeleteQueries(1, &query);
    return triangles;
}
} // namespace

class TextObjectTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (!IsSkipped()) {
            // Errors are drained so that the glGetError checks at the end of tests see only this
            // test's calls. Tests that draw call Begin themselves.
            DrainGlErrors();
            target.emplace(64, 64);
        }
    }
    std::optional<TextTarget> target;
};

TEST_F(TextObjectTest, TwoLettersSitSideBySide)
{
    target->Begin();
    TextObject text(GameFont(), std::u16string_view(u"AB"));
    EXPECT_EQ(text.block.count, 2u);
    EXPECT_EQ(text.block.codes[0], 'A');
    EXPECT_EQ(text.block.codes[1], 'B');
    // The code array is zero just past the last code.
    EXPECT_EQ(text.block.codes[2], 0);
    EXPECT_EQ(TrianglesOf(text), 4u); // two quads
    EXPECT_EQ(text.block.records[0].offset, Centre(u'A', 0, 0));
    EXPECT_EQ(text.block.records[1].offset, Centre(u'B', Advance(u'A'), 0));
    EXPECT_EQ(text.block.records[0].size, glm::vec2(166.4f, 166.4f));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextObjectTest, LineFeedReturnsToTheLeftAndGoesDownOneLine)
{
    target->Begin();
    TextObject text(GameFont(), std::u16string_view(u"AB\nC D"));
    EXPECT_EQ(text.block.count, 6u); // the line feed and the space count too
    // Six codes make twelve triangles, so the line feed and the space each still send a quad.
    EXPECT_EQ(TrianglesOf(text), 12u);
    // After the line feed the pen x returns to 0.
    EXPECT_EQ(text.block.records[3].offset, Centre(u'C', 0, -75));
    EXPECT_EQ(text.block.records[5].offset, Centre(u'D', Advance(u'C') + Advance(u' '), -75));
    // filteredText drops the line feed but keeps the space.
    EXPECT_EQ(text.filteredText, u"ABC D");
}

TEST_F(TextObjectTest, AlignmentUsesTheLastLineOnly)
{
    target->Begin();
    TextObject text(GameFont(), std::u16string_view(u"AAAAAAAA\nBB"));
    text.fontSize = 10.0f;
    // At size 10 the scale is 0.0004 × 10 × 2 = 0.008 world units per font pixel. lastLine is the
    // width of "BB" alone, not the longer first line.
    const float scale = 0.0004f * 10.0f * 2.0f;
    const float lastLine = 2.0f * Advance(u'B');
    struct Case {
        int alignment;
        float shift;
    };
    // Alignment 0 shifts by half the last line's width and 1 by the whole width. Alignment -1 and
    // the unlisted 7 do not shift.
    for (const Case c : {Case{0, -lastLine / 2.0f}, Case{1, -lastLine}, Case{-1, 0.0f}, Case{7, 0.0f}}) {
        text.alignment = c.alignment;
        text.Draw({0.25f, -0.5f});
        EXPECT_FLOAT_EQ(Transforms().model[3][0], 0.25f + scale * c.shift) << c.alignment;
        EXPECT_FLOAT_EQ(Transforms().model[3][1], -0.5f) << c.alignment;
        // Alignment moves the whole text; the records stay where the pen put them.
        EXPECT_EQ(text.block.records[9].offset, Centre(u'B', 0, -75));
    }
}

TEST_F(TextObjectTest, DirectionAndSpacingMoveThePen)
{
    target->Begin();
    TextObject text(GameFont(), std::u16string_view(u"AB"));
    text.charSpacing = 1.5f;
    text.Draw({0, 0});
    // The advance is multiplied by charSpacing and truncated. An advance of 9 would move the pen
    // to 13.
    EXPECT_EQ(text.block.records[1].offset, Centre(u'B', static_cast<int>(Advance(u'A') * 1.5f), 0));

    text.direction = 1;
    text.lineSpacing = 0.5f;
    text.Draw({0, 0});
    // In direction 1 the pen moves down by the vertical advance times lineSpacing, truncated, and
    // x stays at 0.
    const int down = -static_cast<int>((G(u'A').advanceY >> 6) * 0.5f);
    EXPECT_EQ(text.block.records[1].offset, Centre(u'B', 0, down));

    text.direction = 2;
    text.Draw({0, 0});
    // In direction 2 the pen does not move, so 'B' lies on 'A''s pen position.
    EXPECT_EQ(text.block.records[1].offset, Centre(u'B', 0, 0));
}

TEST_F(TextObjectTest, NewPositionsTakeTheDefaultColoursAndOldOnesKeepTheirs)
{
    // Nothing is drawn here: only the block records are checked, so no target is begun.
    TextObject text(GameFont(), std::u16string_view(u"ab"));
    for (int corner = 0; corner < 4; ++corner) {
        EXPECT_EQ(text.block.records[0].colors[corner], glm::vec4(1.0f));
        // Past the text, record 2 has only its first corner white and the rest zero.
        EXPECT_EQ(text.block.records[2].colors[corner], corner == 0 ? glm::vec4(1.0f) : glm::vec4(0.0f));
    }
    EXPECT_EQ(text.block.records[0].tail, glm::vec2(-1.0f, 0.0f));

    const glm::vec4 red(1, 0, 0, 1), blue(0, 0.5f, 1, 1);
    for (glm::vec4& c : text.block.records[0].colors)
        c = red;
    text.defaultColors[0] = text.defaultColors[1] = text.defaultColors[2] = text.defaultColors[3] = blue;
    // Lengthening the text recolours only positions at or beyond the old length, 2 and 3.
    // Positions 0 and 1 keep what they had, including the hand-set red.
    text.SetText(u"abcd");
    EXPECT_EQ(text.block.records[0].colors[3], red);          // recoloured, kept
    EXPECT_EQ(text.block.records[1].colors[3], glm::vec4(1)); // below the old length, kept
    EXPECT_EQ(text.block.records[2].colors[3], blue);
    EXPECT_EQ(text.block.records[3].colors[3], blue);
}

TEST_F(TextObjectTest, Utf8TextIsConvertedToUtf16)
{
    TextObject text(GameFont(), std::string_view("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"));
    EXPECT_EQ(text.text, u"Grüße €");
    EXPECT_EQ(text.block.count, 7u);
    EXPECT_EQ(text.block.codes[2], 0xFC);
    EXPECT_EQ(text.block.codes[6], 0x20AC);
    // The invalid byte becomes U+FFFD and the following 'A' still converts.
    text.SetTextUtf8("\xFF" "A");
    EXPECT_EQ(text.text, u"\uFFFDA");
}

TEST_F(TextObjectTest, LongTextIsCutToTheBlockCapacity)
{
    target->Begin();
    const std::u16string longText(600, u'W');
    TextObject text(GameFont(), std::u16string_view(longText));
    // The text, its filtered copy and the block all stop at 500 of the 600 code units. That gives
    // 1000 triangles, and the last 'W' at 499 advances.
    EXPECT_EQ(text.block.count, 500u);
    EXPECT_EQ(text.text.size(), 500u);
    EXPECT_EQ(text.filteredText.size(), 500u);
    EXPECT_EQ(TrianglesOf(text), 1000u);
    EXPECT_EQ(text.block.records[499].offset, Centre(u'W', 499 * Advance(u'W'), 0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextObjectTest, CodesWithoutAGlyphDrawNothingAndDoNotMoveThePen)
{
    // A CJK character, a surrogate pair and a code just past the table.
    TextObject text(GameFont(), std::u16string_view(u"A\u4E2D\U0001F47B\u012DB"));
    // The surrogate pair counts as two code units, so five characters give six codes.
    ASSERT_EQ(text.block.count, 6u);
    target->Begin();
    text.fontSize = FontSizeForPixels(0.25f);
    text.Draw({4.0f, 40.0f});
    // 'B' follows 'A' directly, so the four code units without glyphs add no advance.
    EXPECT_EQ(text.block.records[5].offset, Centre(u'B', Advance(u'A'), 0));
    EXPECT_EQ(text.block.records[1].offset, glm::vec2(0.0f)); // untouched
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Only the codes without glyphs: nothing reaches the target.
    target->Begin();
    // Begin clears the target again, so every byte read back must still be zero.
    text.SetText(u"\u4E2D\u4E2D\U0001F47B\u012D\u012D");
    text.Draw({4.0f, 40.0f});
    const std::vector<uint8_t> pixels = target->Pixels();
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(pixels[i], 0) << i;
}
