// Finished font atlases kept on disk under $XDG_CACHE_HOME (else
// $HOME/.cache) + "/Quillmere/Gloomcatcher/FontAtlases/", one file per font
// file name. A cache file carries a key made of the font file's bytes and
// every setting the atlas depends on, and a checksum of its contents: one
// that is stale or damaged is reported with one line and built again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "render/text/GlyphRecord.h"

// What the atlas of one font is made of, besides the pixels.
struct FontAtlasSettings {
    int firstCode = 32;
    int lastCode = 300;
    int columns = 17;
    int width = 2176;
    int height = 2176;
};

struct FontAtlasData {
    float faceHeight = 1.0f;
    float ascender = 1.0f;
    float descender = 1.0f;
    std::vector<GlyphRecord> glyphs;
    std::vector<int8_t> field; // width x height signed bytes, row 0 first
};

// 64-bit hash of a byte range (not cryptographic: it tells files apart and
// finds damage).
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 0);

// The folder, or empty when neither variable names an absolute path.
std::string FontCacheFolder();
// The cache file of a font file name, or empty without a folder.
std::string FontCachePath(const std::string& fontName);
// The key of an atlas: the font file's bytes, the settings, the pixel size
// and distance-field parameters, and the version of the transform.
uint64_t FontAtlasKey(const std::vector<uint8_t>& fontFile, const FontAtlasSettings& settings);

// Reads the atlas cached at `path` for `key`. False without a file (silently)
// and for a stale or damaged one (one warning line naming the file).
bool ReadFontCache(const std::string& path, uint64_t key, const FontAtlasSettings& settings, FontAtlasData& out);
// Writes a temporary file beside `path` and renames it into place, so a
// reader never sees half a file. A failure is reported with one warning line.
void WriteFontCache(const std::string& path, uint64_t key, const FontAtlasSettings& settings,
                    const FontAtlasData& data);
