/*
 * Keeps built distance-field atlases on disk between runs. FontAtlasKey hashes the font file
 * together with every setting that shapes the atlas. WriteFontCache stores a fixed header (tag,
 * that key, and the hash and length of the rest), then the metrics, glyph count, atlas size, raw
 * glyph records and one byte per texel. ReadFontCache checks each of these in turn. On any
 * mismatch it returns false, and the caller builds the atlas again. Numbers and records go to disk
 * as raw bytes in the machine's own layout.
 */
#include "render/text/FontCache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "base/AppData.h"
#include "base/FileRead.h"
#include "base/Log.h"
#include "render/text/DistanceTransform.h"

namespace {

constexpr char kMagic[8] = {'G', 'L', 'M', 'S', 'D', 'F', '0', '1'};
// Raise it whenever the distance transform or the file layout changes: every
// cached atlas then turns stale.
constexpr uint32_t kTransformVersion = 1;

// Four fields with no padding between them, 32 bytes in all. It is written and read as raw bytes,
// so its layout must not change without raising kTransformVersion.
struct Header {
    char magic[8];
    uint64_t key;
    uint64_t contentHash;
    uint64_t contentSize;
};

// Each step, an xor-shift or a multiply by an odd constant, can be undone, so distinct inputs
// always give distinct outputs while every input bit spreads over the whole word.
uint64_t Mix(uint64_t w)
{
    w ^= w >> 33;
    w *= 0xff51afd7ed558ccdULL;
    w ^= w >> 33;
    w *= 0xc4ceb9fe1a85ec53ULL;
    w ^= w >> 33;
    return w;
}

// Raw bytes of the value, so the file follows the host's byte order and type sizes.
template <class T> void Put(std::vector<uint8_t>& bytes, const T& value)
{
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

// Leaves `at` unmoved and fails when fewer than sizeof(T) bytes remain. For example, with 6 bytes
// left, a uint64_t fails. `at` must not exceed the size.
template <class T> bool Take(const std::vector<uint8_t>& bytes, size_t& at, T& value)
{
    if (bytes.size() - at < sizeof(T))
        return false;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

} // namespace

// Whole 32-byte blocks feed four lanes, 8 bytes each, and the lanes are then folded into h. The
// remaining bytes go in one at a time. For 70 bytes that means two blocks (64 bytes), then 6
// single bytes. The length enters the starting value.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed)
{
    const auto* p = static_cast<const uint8_t*>(data);
    uint64_t h = Mix(seed ^ 0x9e3779b97f4a7c15ULL ^ size);
    size_t i = 0;
    // Four lanes keep the multiplies independent.
    uint64_t lanes[4] = {h, h ^ 1, h ^ 2, h ^ 3};
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * k, 8);
            lanes[k] = (lanes[k] ^ w) * 0x9fb21c651e98df25ULL;
            lanes[k] ^= lanes[k] >> 29;
        }
    for (int k = 0; k < 4; ++k)
        h = Mix(h ^ lanes[k]);
    for (; i < size; ++i)
        h = (h ^ p[i]) * 0x100000001b3ULL;
    return Mix(h);
}

// Uses XDG_CACHE_HOME, else HOME plus "/.cache". Relative values are ignored, and an empty result
// means no cache at all.
std::string FontCacheFolder()
{
    std::string base;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        base = std::string(home) + "/.cache";
    else
        return {};
    return base + "/Quillmere/Gloomcatcher/FontAtlases";
}

std::string FontCachePath(const std::string& fontName)
{
    const std::string folder = FontCacheFolder();
    return folder.empty() ? std::string() : folder + "/" + fontName + ".sdfatlas";
}

// The settings bytes are hashed with the font file's hash as seed, so a change to the font, to any
// setting or to kTransformVersion gives another key.
uint64_t FontAtlasKey(const std::vector<uint8_t>& fontFile, const FontAtlasSettings& s)
{
    std::vector<uint8_t> settings;
    Put(settings, kTransformVersion);
    for (int value : {s.firstCode, s.lastCode, s.columns, s.width, s.height, kFontPixelSize, kSdfCellSize})
        Put(settings, value);
    Put(settings, kFontRatioToSdf);
    Put(settings, kSdfSpread);
    return HashBytes(settings.data(), settings.size(), HashBytes(fontFile.data(), fontFile.size()));
}

// Checks run in order: special file, read, tag, key, length, checksum, then sizes against the
// settings. Only a different key is reported as stale rather than damaged.
bool ReadFontCache(const std::string& path, uint64_t key, const FontAtlasSettings& settings, FontAtlasData& out)
{
    // Not through a stream: a folder in the cache file's place would throw out of it.
    std::string text, reason;
    if (std::string special; IsSpecialFile(path, special)) {
        Warning("Font cache " + path + " could not be read (" + special + "); the atlas is built again.");
        return false;
    }
    // An unreadable or missing file returns false without a warning here.
    if (!ReadWholeFile(path, text, reason))
        return false;
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    auto damaged = [&](const char* why) {
        Warning("Font cache " + path + " is damaged (" + why + "); the atlas is built again.");
        return false;
    };
    Header header{};
    size_t at = 0;
    if (!Take(bytes, at, header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0)
        return damaged("not an atlas file");
    if (header.key != key) {
        Warning("Font cache " + path + " is stale (another font file or atlas settings); the atlas is built again.");
        return false;
    }
    // The length must match exactly, so both a cut-off file and trailing bytes fail.
    if (header.contentSize != bytes.size() - at)
        return damaged("wrong length");
    if (HashBytes(bytes.data() + at, bytes.size() - at) != header.contentHash)
        return damaged("checksum");

    uint32_t glyphCount = 0;
    int32_t width = 0, height = 0;
    FontAtlasData data;
    if (!Take(bytes, at, data.faceHeight) || !Take(bytes, at, data.ascender) || !Take(bytes, at, data.descender)
        || !Take(bytes, at, glyphCount) || !Take(bytes, at, width) || !Take(bytes, at, height))
        return damaged("short header");
    // For codes 33 to 300 this expects 268 records. A 2176 x 2176 atlas needs 4,734,976 texel
    // bytes.
    const size_t expectedGlyphs = static_cast<size_t>(settings.lastCode - settings.firstCode + 1);
    const size_t texels = static_cast<size_t>(settings.width) * static_cast<size_t>(settings.height);
    if (glyphCount != expectedGlyphs || width != settings.width || height != settings.height
        || bytes.size() - at != glyphCount * sizeof(GlyphRecord) + texels)
        return damaged("sizes");
    data.glyphs.resize(glyphCount);
    std::memcpy(data.glyphs.data(), bytes.data() + at, glyphCount * sizeof(GlyphRecord));
    at += glyphCount * sizeof(GlyphRecord);
    data.field.resize(texels);
    std::memcpy(data.field.data(), bytes.data() + at, texels);
    // `out` changes only here, so every failed read leaves it as it was.
    out = std::move(data);
    return true;
}

void WriteFontCache(const std::string& path, uint64_t key, const FontAtlasSettings& settings, const FontAtlasData& data)
{
    std::vector<uint8_t> content;
    content.reserve(32 + data.glyphs.size() * sizeof(GlyphRecord) + data.field.size());
    Put(content, data.faceHeight);
    Put(content, data.ascender);
    Put(content, data.descender);
    Put(content, static_cast<uint32_t>(data.glyphs.size()));
    // The folder is everything before the last slash, or "." for a bare file name.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    Put(content, static_cast<int32_t>(settings.width));
    Put(content, static_cast<int32_t>(settings.height));
    const auto* glyphBytes = reinterpret_cast<const uint8_t*>(data.glyphs.data());
    content.insert(content.end(), glyphBytes, glyphBytes + data.glyphs.size() * sizeof(GlyphRecord));
    const auto* fieldBytes = reinterpret_cast<const uint8_t*>(data.field.data());
    content.insert(content.end(), fieldBytes, fieldBytes + data.field.size());

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    // The hash and the length cover only the content after the header, matching what the reader
    // checks.
    header.contentHash = HashBytes(content.data(), content.size());
    header.contentSize = content.size();

    // Something not ours in its place was reported when it was read; it stays.
    if (std::string special; IsSpecialFile(path, special))
        return;
    // Its result is not checked here; if the folder is missing, the open below fails and the
    // warning follows.
    CreateDirectoryWithParents(folder);
    // The process id in the name keeps two running copies from writing into the same temporary
    // file.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (file) {
            file.write(reinterpret_cast<const char*>(&header), sizeof header);
            file.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
            // True only when the open, both writes and the flush all left the stream good.
            written = static_cast<bool>(file.flush());
        }
    }
    // The finished file replaces any old one in a single rename, so a reader sees either the old
    // atlas or the whole new one. On failure the temporary file is removed.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        Warning("Font cache " + path + " could not be written; the atlas is built again at the next start.");
    }
}
