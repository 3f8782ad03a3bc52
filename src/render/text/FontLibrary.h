// The font library: FreeType and the fonts loaded so far, each
// turned into its distance-field atlas on first use.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "render/text/Font.h"

typedef struct FT_LibraryRec_* FT_Library;

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Processes "Assets/Fonts/" + name into a new entry of `fonts`. A file that
    // cannot be opened leaves the entry empty (no glyphs, atlas without storage).
    // The finished atlas is taken from the font cache (FontCache.h) when it
    // holds one for this very file, and put there when it is built.
    Font& LoadFont(const std::string& name);
    // Off: every load builds the atlas and leaves the cache alone.
    bool useCache = true;

    std::map<std::string, Font> fonts;
    FT_Library freeType = nullptr;
    int firstCode = 32;
    int lastCode = 300;
    int64_t glyphCount = 269;
    int64_t gridRows = 17;
    int64_t gridColumns = 17;
    int64_t atlasWidth = 2176;
    int64_t atlasHeight = 2176;
};

// The library, created on the first request and kept with the GPU resources
// (its atlases live in the GL context).
FontLibrary& GetFontLibrary();
// The font for "Assets/Fonts/" + fileName, loaded and processed on first use.
Font* GetFont(const std::string& fileName);
