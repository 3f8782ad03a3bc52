// Loading fonts into distance-field atlases: once per file, the cell layout,
// agreement with a brute-force distance transform, and a missing file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "FontReference.h"
#include "TextTestSupport.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "render/text/DistanceTransform.h"
#include "render/text/FontLibrary.h"

namespace {
const std::string kGameFont = "ThaleahFat_TTF.ttf";
constexpr int kAtlasSize = 2176;

std::vector<int8_t> ReadAtlas(const Font& font)
{
    std::vector<int8_t> texels(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTextureImage(font.atlas.id, 0, GL_RED, GL_BYTE, static_cast<GLsizei>(texels.size()), texels.data());
    return texels;
}

// Bounding box of the inside (negative) texels of one atlas cell, in cell texels.
struct Box {
    int x0 = kSdfCellSize, y0 = kSdfCellSize, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
};

Box InsideBox(const std::vector<int8_t>& atlas, int column, int row)
{
    Box b;
    for (int y = 0; y < kSdfCellSize; ++y)
        for (int x = 0; x < kSdfCellSize; ++x)
            if (atlas[static_cast<size_t>(row * kSdfCellSize + y) * kAtlasSize + column * kSdfCellSize + x] < 0) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// The font file rasterised independently of the loader.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const std::string& path)
    {
        FT_Init_FreeType(&library);
        if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
            face = nullptr;
        else
            FT_Set_Pixel_Sizes(face, 0, kFontPixelSize);
    }
    ~FreeTypeFace()
    {
        if (face)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    GlyphBitmap Render(int code)
    {
        FT_Load_Char(face, code, FT_LOAD_RENDER);
        const FT_Bitmap& b = face->glyph->bitmap;
        return {b.buffer, static_cast<int>(b.width), static_cast<int>(b.rows), b.pitch};
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
} // namespace

class FontLibraryTest : public GlTest {};

TEST_F(FontLibraryTest, SameFontAskedTwiceIsProcessedOnce)
{
    // A copy under a name no other test uses, so the first request must load it.
    DrainGlErrors();
    const std::string name = "FontLibraryTestCopy.ttf";
    std::filesystem::copy_file("Assets/Fonts/" + kGameFont, "Assets/Fonts/" + name,
                               std::filesystem::copy_options::overwrite_existing);
    LogCapture log;
    Font* first = GetFont(name);
    Font* second = GetFont(name);
    std::filesystem::remove("Assets/Fonts/" + name);

    EXPECT_EQ(first, second);
    EXPECT_EQ(log.Count("Loading Font (" + name + ")", LOG_LEVEL_LOG), 1);
    EXPECT_EQ(log.Count("Processing Font"), 1);
    EXPECT_EQ(log.Count("Font Processed!"), 1);
    ASSERT_EQ(first->glyphs.size(), 269u);
    EXPECT_EQ(first->columnCount, 17);
    EXPECT_EQ(first->atlas.size, glm::ivec2(kAtlasSize, kAtlasSize));
    GLint format = 0;
    glGetTextureLevelParameteriv(first->atlas.id, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, GL_R8_SNORM);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(FontLibraryTest, GlyphRecordsAreFreeTypeMetrics)
{
    Font* font = GetFont(kGameFont);
    FreeTypeFace face("Assets/Fonts/" + kGameFont);
    ASSERT_NE(face.face, nullptr);
    EXPECT_EQ(font->faceHeight, static_cast<float>(face.face->height));
    EXPECT_EQ(font->ascender, static_cast<float>(face.face->ascender));
    EXPECT_EQ(font->descender, static_cast<float>(face.face->descender));
    for (int code : {32, int('A'), int('g'), 233, 300}) {
        FT_Load_Char(face.face, code, FT_LOAD_RENDER);
        const GlyphRecord& g = font->glyphs[code - 32];
        EXPECT_EQ(g.width, static_cast<int>(face.face->glyph->bitmap.width)) << code;
        EXPECT_EQ(g.rows, static_cast<int>(face.face->glyph->bitmap.rows)) << code;
        EXPECT_EQ(g.bearingX, face.face->glyph->bitmap_left) << code;
        EXPECT_EQ(g.bearingY, face.face->glyph->bitmap_top) << code;
        EXPECT_EQ(g.advanceX, face.face->glyph->advance.x) << code;
        EXPECT_EQ(g.advanceY, face.face->glyph->metrics.vertAdvance) << code;
    }
    // Every printable code of the range has a visible glyph in the game font
    // (127 to 159 are controls, 160 is the no-break space).
    for (int code = 33; code <= 300; ++code)
        if (code < 127 || code > 160)
            EXPECT_GT(font->glyphs[code - 32].width, 0) << code;
}

TEST_F(FontLibraryTest, CellsFollowCharacterCodes)
{
    Font* font = GetFont(kGameFont);
    const std::vector<int8_t> atlas = ReadAtlas(*font);
    // '!' (33) in cell 0 at the atlas origin, '2' (50) in column 0 of row 1,
    // 'A' (65) in column 15 of row 1; each inside box is about the glyph's
    // bitmap shrunk by the 1.3 coverage pixels per texel (less its faint
    // anti-aliased rim), centred in the cell.
    struct Case {
        int code, column, row;
    };
    for (const Case c : {Case{33, 0, 0}, Case{50, 0, 1}, Case{65, 15, 1}}) {
        const GlyphRecord& g = font->glyphs[c.code - 32];
        const Box box = InsideBox(atlas, c.column, c.row);
        ASSERT_FALSE(box.Empty()) << c.code;
        EXPECT_NEAR(box.x1 - box.x0 + 1, g.width / kFontRatioToSdf, 3.0) << c.code;
        EXPECT_NEAR(box.y1 - box.y0 + 1, g.rows / kFontRatioToSdf, 3.0) << c.code;
        EXPECT_NEAR((box.x0 + box.x1 + 1) / 2.0, 64.0, 1.5) << c.code;
        EXPECT_NEAR((box.y0 + box.y1 + 1) / 2.0, 64.0, 1.5) << c.code;
    }
    // '!' is a long bar over a dot. FreeType's top row lies at the cell's low
    // rows, so the empty rows between bar and dot are near the high end.
    const Box bang = InsideBox(atlas, 0, 0);
    std::vector<int> gapRows;
    for (int y = bang.y0; y <= bang.y1; ++y) {
        bool any = false;
        for (int x = 0; x < kSdfCellSize; ++x)
            any = any || atlas[static_cast<size_t>(y) * kAtlasSize + x] < 0;
        if (!any)
            gapRows.push_back(y);
    }
    ASSERT_FALSE(gapRows.empty());
    for (int y : gapRows)
        EXPECT_GT(y, (bang.y0 + bang.y1) / 2);
    // The cells past code 300 (268 to 288) and the space hold nothing.
    for (int cell = 268; cell < 289; ++cell)
        EXPECT_TRUE(InsideBox(atlas, cell % 17, cell / 17).Empty()) << cell;
}

TEST_F(FontLibraryTest, AtlasAgreesWithBruteForceDistances)
{
    Font* font = GetFont(kGameFont);
    const std::vector<int8_t> atlas = ReadAtlas(*font);
    FreeTypeFace face("Assets/Fonts/" + kGameFont);
    ASSERT_NE(face.face, nullptr);
    for (int code : {int('A'), int('g'), int('@'), int('%'), 233, 300}) {
        const GlyphBitmap bitmap = face.Render(code);
        const int cell = code - 33;
        const int8_t* corner =
            &atlas[static_cast<size_t>(cell / 17 * kSdfCellSize) * kAtlasSize + cell % 17 * kSdfCellSize];
        const FieldComparison c = CompareWithReference(bitmap, corner, kAtlasSize, 1);
        EXPECT_LE(c.worst, kDistanceTolerance) << code;
        EXPECT_EQ(c.saturationFaults, 0) << code;
    }
}

TEST_F(FontLibraryTest, MissingFontFileLeavesAnEmptyFont)
{
    LogCapture log;
    Font* font = GetFont("NoSuchFont.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(log.Count("Error Loading Font NoSuchFont.ttf", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Count("Processing Font"), 0);
    EXPECT_TRUE(font->glyphs.empty());
    EXPECT_EQ(font->Glyph('A'), nullptr);
    // Asked again, it is not retried.
    log.Clear();
    EXPECT_EQ(GetFont("NoSuchFont.ttf"), font);
    EXPECT_EQ(log.Lines().size(), 0u);
}
