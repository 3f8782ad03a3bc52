#include "render/text/FontLibrary.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "base/FileRead.h"
#include "base/Log.h"
#include "render/GpuResources.h"
#include "render/text/DistanceTransform.h"
#include "render/text/FontCache.h"

namespace {
// FreeType's rendered bitmap as 8-bit coverage, top row first. Monochrome
// bitmaps (embedded strikes) are widened to 0 or 255.
GlyphBitmap CoverageOf(const FT_Bitmap& bitmap, std::vector<uint8_t>& scratch)
{
    const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
    // A negative pitch means the rows are stored bottom-up.
    const uint8_t* top = bitmap.pitch >= 0 ? bitmap.buffer : bitmap.buffer - bitmap.pitch * (rows - 1);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        return {top, width, rows, bitmap.pitch};
    scratch.assign(static_cast<size_t>(width) * rows, 0);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                if (top[y * bitmap.pitch + x / 8] & (0x80 >> (x % 8)))
                    scratch[static_cast<size_t>(y) * width + x] = 255;
    }
    return {scratch.data(), width, rows, width};
}
// The metrics and the distance field of every glyph, measured on the CPU
// glyph by glyph straight into the atlas layout. On a software GPU an exact
// transform over each glyph's box costs a fraction of any per-texel search,
// and even of one pass over the atlas. Texels of the space, of codes without
// a glyph and of the unused cells read as far outside.
FontAtlasData BuildAtlas(FT_Face face, const FontAtlasSettings& s)
{
    FontAtlasData data;
    data.faceHeight = static_cast<float>(face->height);
    data.ascender = static_cast<float>(face->ascender);
    data.descender = static_cast<float>(face->descender);
    data.glyphs.assign(static_cast<size_t>(s.lastCode - s.firstCode + 1), GlyphRecord{});
    const int cell = kSdfCellSize;
    data.field.assign(static_cast<size_t>(s.width) * s.height, int8_t{127});
    std::vector<uint8_t> scratch;
    for (int code = s.firstCode; code <= s.lastCode; ++code) {
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        GlyphRecord& g = data.glyphs[code - s.firstCode];
        g.width = static_cast<int32_t>(slot->bitmap.width);
        g.rows = static_cast<int32_t>(slot->bitmap.rows);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.advanceX = static_cast<int32_t>(slot->advance.x);
        g.advanceY = static_cast<int32_t>(slot->metrics.vertAdvance);
        if (g.width <= 0 || g.rows <= 0 || code <= s.firstCode)
            continue;
        // Code c owns cell c - 33.
        const int index = code - s.firstCode - 1;
        const int column = index % s.columns, row = index / s.columns;
        int8_t* corner = &data.field[static_cast<size_t>(row) * cell * s.width + static_cast<size_t>(column) * cell];
        GlyphDistanceField(CoverageOf(slot->bitmap, scratch), corner, s.width);
    }
    return data;
}

// The key covers the font file and the settings but not the code: one glyph
// rebuilt now must match its cached record and cell, or the atlas was made
// by another version of the transform. It costs one glyph of the build.
bool CacheMatchesThisBuild(FT_Face face, const FontAtlasSettings& s, const FontAtlasData& cached,
                           const std::string& path)
{
    constexpr int kWitness = 'g'; // curves, a descender and a counter
    const int column = (kWitness - s.firstCode - 1) % s.columns, row = (kWitness - s.firstCode - 1) / s.columns;
    std::vector<int8_t> cell(static_cast<size_t>(kSdfCellSize) * kSdfCellSize, int8_t{127});
    GlyphRecord g;
    std::vector<uint8_t> scratch;
    if (FT_Load_Char(face, kWitness, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        g.width = static_cast<int32_t>(slot->bitmap.width);
        g.rows = static_cast<int32_t>(slot->bitmap.rows);
        g.bearingX = slot->bitmap_left;
        g.bearingY = slot->bitmap_top;
        g.advanceX = static_cast<int32_t>(slot->advance.x);
        g.advanceY = static_cast<int32_t>(slot->metrics.vertAdvance);
        if (g.width > 0 && g.rows > 0)
            GlyphDistanceField(CoverageOf(slot->bitmap, scratch), cell.data(), kSdfCellSize);
    }
    bool same = std::memcmp(&g, &cached.glyphs[kWitness - s.firstCode], sizeof g) == 0;
    for (int y = 0; same && y < kSdfCellSize; ++y)
        same = std::memcmp(&cell[static_cast<size_t>(y) * kSdfCellSize],
                           &cached.field[(static_cast<size_t>(row) * kSdfCellSize + y) * s.width +
                                         static_cast<size_t>(column) * kSdfCellSize],
                           kSdfCellSize) == 0;
    if (!same)
        Warning("Font cache " + path + " is stale (made by another version of the distance transform); the atlas "
                "is built again.");
    return same;
}

} // namespace

const GlyphRecord* Font::Glyph(int code) const
{
    const int index = code - 32;
    if (index < 0 || index >= static_cast<int>(glyphs.size()))
        return nullptr;
    return &glyphs[index];
}

FontLibrary::FontLibrary()
{
    if (FT_Init_FreeType(&freeType) != 0) {
        freeType = nullptr;
        Error("Error Initializing Freetype");
    }
}

FontLibrary::~FontLibrary()
{
    if (freeType)
        FT_Done_FreeType(freeType);
}

Font& FontLibrary::LoadFont(const std::string& name)
{
    Log("Loading Font (" + name + ")");
    Font& font = fonts[name];
    font = Font{};
    glGenTextures(1, &font.atlas.id);
    font.columnCount = static_cast<int>(gridColumns);

    // The file is read once: its bytes key the cache and FreeType reads them.
    const std::string path = "Assets/Fonts/" + name;
    std::vector<uint8_t> fontFile;
    // Not through a stream: a folder in the font's place would throw out of it.
    std::string bytes, reason;
    if (ReadWholeFile(path, bytes, reason))
        fontFile.assign(bytes.begin(), bytes.end());
    else
        Warning("Font file " + path + " could not be read (" + reason + ").");
    FT_Face face = nullptr;
    if (freeType == nullptr || fontFile.empty()
        || FT_New_Memory_Face(freeType, fontFile.data(), static_cast<FT_Long>(fontFile.size()), 0, &face) != 0) {
        Error("Error Loading Font " + name);
        return font;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Set_Pixel_Sizes(face, 0, kFontPixelSize);

    const FontAtlasSettings settings{firstCode, lastCode, static_cast<int>(gridColumns), static_cast<int>(atlasWidth),
                                     static_cast<int>(atlasHeight)};
    const std::string cachePath = useCache ? FontCachePath(name) : std::string();
    const uint64_t key = cachePath.empty() ? 0 : FontAtlasKey(fontFile, settings);
    FontAtlasData data;
    Log("Processing Font");
    if (cachePath.empty() || !ReadFontCache(cachePath, key, settings, data)
        || !CacheMatchesThisBuild(face, settings, data, cachePath)) {
        data = BuildAtlas(face, settings);
        if (!cachePath.empty())
            WriteFontCache(cachePath, key, settings, data);
    }
    FT_Done_Face(face);
    std::fputc('\n', stderr);

    font.faceHeight = data.faceHeight;
    font.ascender = data.ascender;
    font.descender = data.descender;
    font.glyphs = std::move(data.glyphs);

    // One level of signed normalised bytes in immutable storage: -127 reads
    // -1 (deep inside), 127 reads +1 (far outside).
    font.atlas.size = glm::ivec2(atlasWidth, atlasHeight);
    font.atlas.format = GL_RED;
    font.atlas.internalFormat = GL_R8_SNORM;
    font.atlas.type = GL_BYTE;
    glBindTexture(GL_TEXTURE_2D, font.atlas.id);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8_SNORM, font.atlas.size.x, font.atlas.size.y);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, font.atlas.size.x, font.atlas.size.y, GL_RED, GL_BYTE, data.field.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);

    font.maxTexelStep = kMaxSdfTexelStep;
    std::vector<int32_t> boxes(font.glyphs.size() * 4, 0);
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        boxes[i * 4] = font.glyphs[i].width;
        boxes[i * 4 + 1] = font.glyphs[i].rows;
    }
    font.glyphBoxes = std::make_unique<UniformBuffer>(static_cast<int32_t>(boxes.size() * sizeof(int32_t)),
                                                      boxes.data(), GL_STATIC_DRAW);
    Log("Font Processed!");
    return font;
}

FontLibrary& GetFontLibrary()
{
    std::unique_ptr<FontLibrary>& fonts = Gpu().fonts;
    if (!fonts)
        fonts = std::make_unique<FontLibrary>();
    return *fonts;
}

Font* GetFont(const std::string& fileName)
{
    FontLibrary& library = GetFontLibrary();
    auto found = library.fonts.find(fileName);
    if (found != library.fonts.end())
        return &found->second;
    return &library.LoadFont(fileName);
}
