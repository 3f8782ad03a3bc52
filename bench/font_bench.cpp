// Loading the game font's distance-field atlas (the whole LoadFont as the game
// runs it: from the atlas cache, built once in a private cache folder; and
// without the cache: FreeType rasterising, the distance transform and the
// atlas upload) next to FreeType's own distance-field renderer (spread 16) on
// the same glyphs, in one run, with the GL driver's shader cache warm. With
// --text-programs, only the compile of the programs that draw text, the first
// in the process and again; with an empty MESA_SHADER_CACHE_DIR the first is
// the cold compile:
//   MESA_SHADER_CACHE_DIR=$(mktemp -d) build/bench/font_bench --text-programs
// Run under a display: xvfb-run -a build/bench/font_bench
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <GL/glew.h>

#include "support/GlContext.h"
#include "render/Shader.h"
#include "render/text/DistanceTransform.h"
#include "render/text/FontCache.h"
#include "render/text/FontLibrary.h"

namespace {
const std::string kFont = "ThaleahFat_TTF.ttf";

// The cache file's identity: a load that builds the atlas writes a new file
// (a rename), so a change means the timed loads were not cache reads.
struct FileStamp {
    ino_t inode = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const
    {
        return inode == o.inode && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};
FileStamp StampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {info.st_ino, info.st_mtim};
}

void LoadFontWhole(benchmark::State& state)
{
    FontLibrary& library = GetFontLibrary();
    const std::string cache = FontCachePath(kFont);
    const FileStamp before = StampOf(cache);
    for (auto _ : state)
        benchmark::DoNotOptimize(library.LoadFont(kFont).glyphs.data());
    // 1: the figure is not a cache read (the atlas was built and written again).
    const bool rebuilt = before.inode == 0 || !(StampOf(cache) == before);
    state.counters["cache_missed"] = rebuilt ? 1 : 0;
    if (rebuilt)
        std::fprintf(stderr, "font_bench: the font cache %s was missing or written again during the timed loads\n",
                     cache.c_str());
}

void LoadFontWithoutCache(benchmark::State& state)
{
    FontLibrary& library = GetFontLibrary();
    library.useCache = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(library.LoadFont(kFont).glyphs.data());
    library.useCache = true;
}

// Only the CPU distance transform of every glyph, for the breakdown.
void DistanceTransformOnly(benchmark::State& state)
{
    FT_Library ft;
    FT_Init_FreeType(&ft);
    FT_Face face;
    FT_New_Face(ft, ("Assets/Fonts/" + kFont).c_str(), 0, &face);
    FT_Set_Pixel_Sizes(face, 0, kFontPixelSize);
    std::vector<std::vector<uint8_t>> bitmaps;
    std::vector<GlyphBitmap> glyphs;
    for (int code = 33; code <= 300; ++code) {
        FT_Load_Char(face, code, FT_LOAD_RENDER);
        const FT_Bitmap& b = face->glyph->bitmap;
        bitmaps.emplace_back(b.buffer, b.buffer + static_cast<size_t>(b.pitch) * b.rows);
        glyphs.push_back({nullptr, static_cast<int>(b.width), static_cast<int>(b.rows), b.pitch});
    }
    for (size_t i = 0; i < glyphs.size(); ++i)
        glyphs[i].pixels = bitmaps[i].data();
    std::vector<int8_t> cell(static_cast<size_t>(kSdfCellSize) * kSdfCellSize);
    for (auto _ : state)
        for (const GlyphBitmap& g : glyphs) {
            GlyphDistanceField(g, cell.data(), kSdfCellSize);
            benchmark::ClobberMemory();
        }
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
}

// FreeType's SDF renderer at the same pixel size, codes 33 to 300.
void FreeTypeSdfSpread16(benchmark::State& state)
{
    FT_Library ft;
    FT_Init_FreeType(&ft);
    FT_Int spread = 16;
    FT_Property_Set(ft, "sdf", "spread", &spread);
    FT_Face face;
    FT_New_Face(ft, ("Assets/Fonts/" + kFont).c_str(), 0, &face);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Set_Pixel_Sizes(face, 0, kFontPixelSize);
    int failures = 0;
    for (auto _ : state)
        for (int code = 33; code <= 300; ++code) {
            if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0
                || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
                ++failures;
            benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
        }
    state.counters["failures"] = failures;
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
}

// Milliseconds to compile and link the programs text is drawn with, as new
// programs (not through the game's program cache), finished on the GPU side.
double TextProgramsCompileMs()
{
    const auto start = std::chrono::steady_clock::now();
    for (const ShaderStageFiles& files :
         {ShaderStageFiles{{GL_VERTEX_SHADER, "shaders/TextDraw.vert"}, {GL_FRAGMENT_SHADER, "shaders/TextDraw.frag"}},
          ShaderStageFiles{{GL_VERTEX_SHADER, "shaders/TextElement.vert"},
                           {GL_FRAGMENT_SHADER, "shaders/TextElement.frag"}}}) {
        Shader shader;
        shader.program = glCreateProgram();
        shader.files = files;
        shader.Build();
        if (!shader.linked)
            std::fprintf(stderr, "font_bench: a text program did not link\n");
        glDeleteProgram(shader.program);
    }
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Keeps each benchmark's mean real time so main can print the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1000.0;
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};
} // namespace

int main(int argc, char** argv)
{
    // --text-programs: only the first compile of the programs that draw text
    // in this process and a second one, run with an empty shader cache
    // (MESA_SHADER_CACHE_DIR) for the cold figure.
    const bool programsOnly = argc > 1 && std::strcmp(argv[1], "--text-programs") == 0;
    if (!EnsureGlContext()) {
        std::fprintf(stderr, "font_bench needs a display (xvfb-run -a build/bench/font_bench)\n");
        return 1;
    }
    const double firstCompile = TextProgramsCompileMs();
    const double againCompile = TextProgramsCompileMs();
    if (programsOnly) {
        std::printf("text_programs_first_ms %.3f\ntext_programs_again_ms %.3f\n", firstCompile, againCompile);
        return 0;
    }
    // A cache folder of our own for the atlas, so a cache left by the game or
    // by an older build does not count; the first load fills it (and sets up
    // the library), the timed ones read it. The GL driver's cache stays the
    // caller's: warm after the compile above.
    char folder[] = "/tmp/font_bench_cacheXXXXXX";
    if (mkdtemp(folder))
        setenv("XDG_CACHE_HOME", folder, 1);
    GetFont(kFont);
    if (StampOf(FontCachePath(kFont)).inode == 0)
        std::fprintf(stderr, "font_bench: the first load wrote no font cache at %s; LoadFont will build every time\n",
                     FontCachePath(kFont).c_str());
    benchmark::RegisterBenchmark("LoadFont", LoadFontWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("LoadFontWithoutCache", LoadFontWithoutCache)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("DistanceTransformOnly", DistanceTransformOnly)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark("FreeTypeSdfSpread16", FreeTypeSdfSpread16)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.seconds.count("LoadFont") && reporter.seconds.count("FreeTypeSdfSpread16"))
        std::printf("LoadFont / FreeType SDF (spread 16) = %.3f\n",
                    reporter.seconds["LoadFont"] / reporter.seconds["FreeTypeSdfSpread16"]);
    if (reporter.seconds.count("LoadFontWithoutCache") && reporter.seconds.count("FreeTypeSdfSpread16"))
        std::printf("LoadFont without cache / FreeType SDF (spread 16) = %.3f\n",
                    reporter.seconds["LoadFontWithoutCache"] / reporter.seconds["FreeTypeSdfSpread16"]);
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
