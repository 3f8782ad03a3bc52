// The font atlas cache: a second load takes the atlas from the cache with the
// same bytes, glyph records and log as building it; a damaged or stale cache
// file is reported with one line, ignored and written again; a cache that
// cannot be written costs one line and nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <unistd.h>

#include "render/text/FontCache.h"
#include "render/text/FontLibrary.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

// The font's file name serves as the LoadFont argument, the stem of the cache file and the name
// read under Assets/Fonts.
const std::string kGameFont = "ThaleahFat_TTF.ttf";

// A snapshot of one load: the atlas texels read back from GL, the glyph records, the face metrics
// and the log lines of that load alone.
struct Loaded {
    std::vector<int8_t> atlas;
    std::vector<GlyphRecord> glyphs;
    float faceHeight = 0, ascender = 0, descender = 0;
    std::vector<LoggedLine> log;
};

// Compares the glyph records as raw bytes, so a difference in any field, padding included, makes
// them unequal.
bool SameGlyphs(const std::vector<GlyphRecord>& a, const std::vector<GlyphRecord>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(GlyphRecord)) == 0;
}

// Reads the game font's bytes, which the cache key is computed from. Returns false when the file
// is missing or empty.
bool ReadFontFileForTest(std::vector<uint8_t>& bytes)
{
    std::ifstream in("Assets/Fonts/" + kGameFont, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

class FontCacheTest : public GlTest {
protected:
    // Points XDG_CACHE_HOME at a fresh folder named after the process id, so no cache file from
    // another run can be read. Any earlier value is saved and restored in TearDown.
    void SetUp() override
    {
        GlTest::SetUp();
        // A skipped GlTest leaves the environment untouched, and TearDown mirrors that check.
        if (IsSkipped())
            return;
        if (const char* old = std::getenv("XDG_CACHE_HOME"))
            savedCacheHome = old, hadCacheHome = true;
        folder = fs::temp_directory_path() / ("gloom_font_cache_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        // Puts the library back to its cache-on default for the tests that follow.
        GetFontLibrary().useCache = true;
        if (hadCacheHome)
            setenv("XDG_CACHE_HOME", savedCacheHome.c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
        fs::remove_all(folder);
    }

    // Loads the game font with the cache on or off, capturing only LoadFont's log lines. It then
    // reads the atlas back as one signed byte per texel of the red channel.
    static Loaded Load(bool useCache = true)
    {
        FontLibrary& library = GetFontLibrary();
        // The switch is set back to on right after LoadFont, before the readback.
        library.useCache = useCache;
        Loaded result;
        LogCapture log;
        const Font& font = library.LoadFont(kGameFont);
        result.log = log.Lines();
        library.useCache = true;
        result.atlas.resize(static_cast<size_t>(font.atlas.size.x) * font.atlas.size.y);
        // Pack alignment 1 makes rows come back tightly packed, matching a buffer of exactly
        // size.x × size.y bytes even when the width is not a multiple of 4.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTextureImage(font.atlas.id, 0, GL_RED, GL_BYTE, static_cast<GLsizei>(result.atlas.size()),
                          result.atlas.data());
        result.glyphs = font.glyphs;
        result.faceHeight = font.faceHeight;
        result.ascender = font.ascender;
        result.descender = font.descender;
        return result;
    }

    static void ExpectSameFont(const Loaded& a, const Loaded& b)
    {
        EXPECT_FALSE(a.atlas.empty());
        EXPECT_TRUE(a.atlas == b.atlas);
        EXPECT_TRUE(SameGlyphs(a.glyphs, b.glyphs));
        // The game font is expected to give 269 glyph records.
        EXPECT_EQ(a.glyphs.size(), 269u);
        EXPECT_EQ(a.faceHeight, b.faceHeight);
        EXPECT_EQ(a.ascender, b.ascender);
        EXPECT_EQ(a.descender, b.descender);
    }

    // A negative level returns every line; any other value keeps only the lines of that level.
    static std::vector<std::string> Messages(const Loaded& loaded, int level)
    {
        std::vector<std::string> out;
        for (const LoggedLine& line : loaded.log)
            if (level < 0 || line.level == level)
                out.push_back(line.message);
        return out;
    }

    static std::vector<char> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteFile(const std::string& path, const std::vector<char>& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
    std::string savedCacheHome;
    bool hadCacheHome = false;
};

TEST_F(FontCacheTest, TheCachedAtlasIsTheBuiltOneWithTheSameLog)
{
    // The path is built under XDG_CACHE_HOME, so it lands inside this test's folder.
    const std::string path = FontCachePath(kGameFont);
    EXPECT_EQ(path, folder.string() + "/Quillmere/Gloomcatcher/FontAtlases/" + kGameFont + ".sdfatlas");
    // The atlas built with the cache off is the reference every later load must match byte for
    // byte.
    const Loaded built = Load(false);
    EXPECT_FALSE(fs::exists(path)); // the cache switched off leaves it alone

    // The first load with the cache finds no file, builds the atlas and writes the file; the next
    // load reads it.
    const Loaded first = Load(); // builds and fills the cache
    ASSERT_TRUE(fs::exists(path));
    const Loaded cached = Load();
    ExpectSameFont(built, first);
    ExpectSameFont(built, cached);
    // All three loads log the same three lines, so a cache hit cannot be told apart by its log.
    const std::vector<std::string> expectedLog = {"Loading Font (" + kGameFont + ")", "Processing Font",
                                                  "Font Processed!"};
    EXPECT_EQ(Messages(built, -1), expectedLog);
    EXPECT_EQ(Messages(first, -1), expectedLog);
    EXPECT_EQ(Messages(cached, -1), expectedLog);
    // Written through a temporary file that is gone afterwards.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        files += entry.is_regular_file();
    // Only the finished file remains in the folder, with no temporary left behind.
    EXPECT_EQ(files, 1u);
}

TEST_F(FontCacheTest, ADamagedOrStaleCacheIsReportedOnceAndBuiltAgain)
{
    const Loaded reference = Load(false);
    Load(); // fills the cache
    const std::string path = FontCachePath(kGameFont);
    const std::vector<char> good = ReadFile(path);
    // Makes sure the cache holds a whole atlas before bytes inside it are changed.
    ASSERT_GT(good.size(), 100000u);

    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> spoil;
        const char* reported;
    };
    // Each case spoils a copy of the good file in one way and gives the reason the warning must
    // name.
    const Case cases[] = {
        {"one atlas byte flipped", [](std::vector<char>& b) { b[b.size() - 5000] ^= 0x10; }, "is damaged (checksum)"},
        {"a glyph metric changed", [](std::vector<char>& b) { b[32 + 24 + 32 * 40] ^= 1; }, "is damaged (checksum)"},
        {"cut short", [](std::vector<char>& b) { b.resize(b.size() / 2); }, "is damaged (wrong length)"},
        {"empty", [](std::vector<char>& b) { b.clear(); }, "is damaged (not an atlas file)"},
        {"another program's file", [](std::vector<char>& b) { b[0] = 'X'; }, "is damaged (not an atlas file)"},
        {"made from another font file or settings", [](std::vector<char>& b) { b[8] ^= 0x40; },
         "is stale (another font file or atlas settings)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the good bytes, so the damage from one case never carries into
        // the next.
        std::vector<char> bytes = good;
        c.spoil(bytes);
        WriteFile(path, bytes);
        const Loaded rebuilt = Load();
        ExpectSameFont(reference, rebuilt);
        // A spoiled file costs exactly one warning.
        const std::vector<std::string> warnings = Messages(rebuilt, LOG_LEVEL_WARNING);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], "Font cache " + path + " " + c.reported + "; the atlas is built again.");
        // Written again: the next load reads it without a word.
        EXPECT_TRUE(ReadFile(path) == good);
        EXPECT_TRUE(Messages(Load(), LOG_LEVEL_WARNING).empty());
    }
}

// A sound file made by an older transform: its key and checksum hold, but the
// witness glyph rebuilt now differs.
TEST_F(FontCacheTest, AnAtlasFromAnotherTransformIsStale)
{
    const Loaded reference = Load(false);
    FontAtlasData older;
    older.faceHeight = reference.faceHeight;
    older.ascender = reference.ascender;
    older.descender = reference.descender;
    older.glyphs = reference.glyphs;
    // The atlas starts as the reference; only one texel is changed below.
    older.field = reference.atlas;
    // Cell of 'g' (code 103 owns cell 70: column 2, row 4), one texel in its middle.
    older.field[static_cast<size_t>(4 * 128 + 64) * 2176 + 2 * 128 + 64] ^= 0x08;
    std::vector<uint8_t> fontFile;
    ASSERT_TRUE(ReadFontFileForTest(fontFile));
    const std::string path = FontCachePath(kGameFont);
    // The key comes from the real font bytes and the default settings, so the key check and
    // checksum pass and only the atlas content differs.
    WriteFontCache(path, FontAtlasKey(fontFile, FontAtlasSettings{}), FontAtlasSettings{}, older);

    const Loaded loaded = Load();
    ExpectSameFont(reference, loaded);
    EXPECT_EQ(Messages(loaded, LOG_LEVEL_WARNING),
              std::vector<std::string>{"Font cache " + path +
                                       " is stale (made by another version of the distance transform); the atlas is "
                                       "built again."});
    // After the rebuild the cache is written again, and the next load gives no warning.
    EXPECT_TRUE(Messages(Load(), LOG_LEVEL_WARNING).empty());
}

TEST_F(FontCacheTest, ACacheThatCannotBeWrittenCostsOneLine)
{
    // The cache folder's place is taken by a plain file.
    fs::create_directories(folder / "Quillmere" / "Gloomcatcher");
    // A plain file named FontAtlases stands where the cache folder must go, so writing the cache
    // fails.
    WriteFile((folder / "Quillmere" / "Gloomcatcher" / "FontAtlases").string(), {'x'});
    const Loaded reference = Load(false);
    const Loaded loaded = Load();
    // The font still loads identically to the reference, just without a cache file.
    ExpectSameFont(reference, loaded);
    const std::vector<std::string> warnings = Messages(loaded, LOG_LEVEL_WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Font cache " + FontCachePath(kGameFont) +
                               " could not be written; the atlas is built again at the next start.");
}

// The key must stay the same for the same input and change with any font byte or any of the five
// settings.
TEST(FontCacheKeyTest, TheKeyFollowsTheFontBytesAndEverySetting)
{
    const std::vector<uint8_t> font = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const FontAtlasSettings settings;
    const uint64_t key = FontAtlasKey(font, settings);
    EXPECT_EQ(FontAtlasKey(font, settings), key);
    std::vector<uint8_t> other = font;
    // Flipping one bit of one byte is enough to change the key.
    other[4] ^= 1;
    EXPECT_NE(FontAtlasKey(other, settings), key);
    for (int field = 0; field < 5; ++field) {
        SCOPED_TRACE(field);
        FontAtlasSettings changed = settings;
        // Each pass bumps one field of a fresh copy by 1, so only that field differs from the
        // defaults.
        int* values[] = {&changed.firstCode, &changed.lastCode, &changed.columns, &changed.width, &changed.height};
        *values[field] += 1;
        EXPECT_NE(FontAtlasKey(font, changed), key);
    }
}

} // namespace
