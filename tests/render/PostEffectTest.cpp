// The warp (EMP shock wave) and the Voronoi crack on a chain of their own:
// the uniforms they record, when they leave the chain, and their pixels at
// rest, mid-wave and after 1, 3 and 6 hits. The frames are saved under
// test-output/post/ for a person to look at.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "base/Context.h"
#include "base/ChangeMarks.h"
#include "render/Framebuffer.h"
#include "render/PostProcess.h"
#include "render/RenderTarget.h"
#include "render/Shader.h"
#include "render/RenderEvents.h"
#include "render/VoronoiCrackPost.h"
#include "render/WarpPost.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

namespace {

// A chain of its own over a framebuffer of any size.
struct Chain : IPostProcessAttachable {
    explicit Chain(glm::ivec2 size, bool imagesNow = false) : target(size) { SetUpPostProcessing(&target, imagesNow); }
    Framebuffer target;
};

// Width and height of a texture's storage as the GL holds it.
glm::ivec2 StorageSize(const Texture* texture)
{
    glm::ivec2 size{0, 0};
    if (texture) {
        glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_WIDTH, &size.x);
        glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_HEIGHT, &size.y);
    }
    return size;
}

// A desktop to look at: a wallpaper gradient with a fine grid (it shows every
// bend), a column of icons and two windows with title bars and text lines.
// Every pixel also differs from its neighbours in the low bits, so an
// exchanged or shifted pixel cannot pass for the original.
std::vector<uint8_t> DesktopPicture(int w, int h)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    const int cell = std::max(8, h / 24);
    auto inside = [](int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = float(x) / float(w), v = float(y) / float(h);
            float r = 40 + 60 * u, g = 50 + 90 * v, b = 120 + 100 * (1 - u * v);
            if (x % cell == 0 || y % cell == 0)
                r += 40, g += 40, b += 40;
            const int top = h - y; // from the top
            for (int i = 0; i < 5; ++i)
                if (inside(x, top, w / 40, h / 20 + i * h / 7, w / 40 + h / 12, h / 20 + i * h / 7 + h / 12))
                    r = 230 - 30 * i, g = 180 + 10 * i, b = 60 + 35 * i;
            const int windows[2][4] = {{w / 5, h / 6, w * 3 / 5, h * 2 / 3}, {w / 2, h / 2, w * 9 / 10, h * 9 / 10}};
            for (const auto& win : windows)
                if (inside(x, top, win[0], win[1], win[2], win[3])) {
                    const bool title = top < win[1] + h / 30;
                    const bool text = !title && ((top - win[1]) / (h / 60)) % 3 == 1 && x > win[0] + w / 50 &&
                                      x < win[2] - w / 10;
                    r = title ? 30 : text ? 60 : 235, g = title ? 60 : text ? 60 : 235, b = title ? 140 : text ? 70 : 228;
                }
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(std::min(r, 255.0f)) ^ (x & 3);
            p[1] = static_cast<uint8_t>(std::min(g, 255.0f)) ^ (y & 3);
            p[2] = static_cast<uint8_t>(std::min(b, 255.0f)) ^ ((x ^ y) & 3);
            p[3] = 255;
        }
    return pixels;
}

class PostEffectTest : public GlTest {
protected:
    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // The picture into the chain's source, the chain run; the final image.
    static std::vector<uint8_t> Run(Chain& chain, const std::vector<uint8_t>& picture)
    {
        const glm::ivec2 size = chain.target.size;
        glTextureSubImage2D(chain.target.GetTexture(Framebuffer::Color0)->id, 0, 0, 0, size.x, size.y, GL_RGBA,
                            GL_UNSIGNED_BYTE, picture.data());
        Framebuffer* out = chain.RunPostProcesses();
        return ReadPixels(out->id, 0, 0, size.x, size.y);
    }

    static void Save(const std::string& name, const std::vector<uint8_t>& pixels, glm::ivec2 size)
    {
        std::filesystem::create_directories("test-output/post");
        EXPECT_TRUE(SavePng("test-output/post/" + name + ".png", pixels, size.x, size.y));
    }

    static Rgba At(const std::vector<uint8_t>& pixels, glm::ivec2 size, int x, int y)
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // Fraction of pixels that changed.
    static double Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        size_t changed = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
        return double(changed) / double(a.size() / 4);
    }

    // Pixels that turned much brighter than the picture: lit crack edges.
    static double BrightenedFraction(const std::vector<uint8_t>& after, const std::vector<uint8_t>& before)
    {
        size_t lit = 0;
        for (size_t i = 0; i < after.size(); i += 4) {
            const int gain = (after[i] + after[i + 1] + after[i + 2]) - (before[i] + before[i + 1] + before[i + 2]);
            lit += gain > 150;
        }
        return double(lit) / double(after.size() / 4);
    }

    static void SetWave(WarpPost& warp, float t, glm::vec2 epicenter)
    {
        warp.material.SetFloat("Progress", t * 3.0f - 1.0f);
        warp.material.SetVec2("u_Epicenter", epicenter);
        warp.SetFalloffStrength(4.0f);
        warp.SetFalloffContrast(2.0f);
    }

    static void FixedSeed(uint32_t seed)
    {
        Ctx().renderEvents->crackSeed = [seed] { return seed; };
    }
};

TEST_F(PostEffectTest, CrackProgressSetsTheRangeAndThePointCount)
{
    VoronoiCrackPost crack;
    ASSERT_TRUE(crack.material.shader && crack.material.shader->linked);
    struct Case {
        float progress;
        int32_t minEffectRange, crackPoints;
    };
    for (const Case& c : {Case{0.2f, 3, 11}, Case{1.0f, 0, 50}, Case{0.0f, 4, 2}, Case{0.6f, 1, 30},
                          Case{1.2f, 0, 59}}) {
        SCOPED_TRACE(c.progress);
        crack.SetCrackProgress(c.progress);
        EXPECT_EQ(crack.crackProgress, c.progress);
        EXPECT_EQ(crack.material.FindUniform("MinEffectRange")->As<int32_t>(), c.minEffectRange);
        EXPECT_EQ(crack.material.FindUniform("CrackPoints")->As<int32_t>(), c.crackPoints);
        EXPECT_EQ(crack.material.FindUniform("CrackPoints")->type, UniformType::Int);
    }
}

TEST_F(PostEffectTest, AnUncrackedScreenLeavesTheChainEvenWhenEnabled)
{
    Chain chain({64, 48});
    auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
    ASSERT_TRUE(crack->enabled);
    EXPECT_FALSE(crack->IsEnabled());
    EXPECT_EQ(chain.RunPostProcesses(), &chain.target);

    crack->SetCrackProgress(0.00005f);
    EXPECT_FALSE(crack->IsEnabled());
    crack->SetCrackProgress(0.2f);
    EXPECT_TRUE(crack->IsEnabled());
    EXPECT_EQ(chain.RunPostProcesses(), chain.pingPong[1].get());
    crack->SetEnabled(false);
    EXPECT_FALSE(crack->IsEnabled());
    EXPECT_EQ(chain.RunPostProcesses(), &chain.target);
}

TEST_F(PostEffectTest, CrackPointsDifferPerEffectUnlessTheSeedIsFixed)
{
    auto points = [](const VoronoiCrackPost& crack) {
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i < 100; ++i) {
            const UniformValue* value = crack.material.FindUniform("CRACKPOINTS[" + std::to_string(i) + "]");
            EXPECT_NE(value, nullptr) << i;
            if (!value)
                return out;
            EXPECT_EQ(value->type, UniformType::Vec2);
            const glm::vec2 p = value->As<glm::vec2>();
            EXPECT_TRUE(p.x >= 0.0f && p.x < 1.0f && p.y >= 0.0f && p.y < 1.0f) << i;
            out.emplace_back(p.x, p.y);
        }
        return out;
    };
    VoronoiCrackPost first, second;
    const auto a = points(first), b = points(second);
    EXPECT_NE(a, b);
    // Not a handful of values repeated: real scatter.
    const std::set<std::pair<float, float>> distinct(a.begin(), a.end());
    EXPECT_GT(distinct.size(), 95u);

    FixedSeed(1234);
    VoronoiCrackPost third, fourth;
    EXPECT_EQ(points(third), points(fourth));
    EXPECT_NE(points(third), a);
}

TEST_F(PostEffectTest, EffectsWhoseProgramFailsStayOutOfTheChain)
{
    LogCapture log;
    Chain chain({32, 32});
    auto* warp = chain.AttachPostProcess<WarpPost>("NoSuchWarp.frag");
    warp->material.SetFloat("Progress", 0.0f);
    warp->skipWhenStill = false;
    EXPECT_FALSE(warp->IsEnabled());
    EXPECT_EQ(chain.RunPostProcesses(), &chain.target);
    EXPECT_TRUE(log.Contains("NoSuchWarp.frag"));
}

// At rest the wave's pass is skipped; run anyway it copies every pixel, so the
// shortcut changes nothing. The same holds once a wave has passed.
TEST_F(PostEffectTest, AStillWaveLeavesEveryPixelAsItWas)
{
    const glm::ivec2 size{320, 180};
    const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
    Chain chain(size);
    auto* warp = chain.AttachPostProcess<WarpPost>();
    ASSERT_TRUE(warp->material.shader->linked);
    for (float t : {0.173f, 0.0f, 0.7f, 0.75f}) {
        SCOPED_TRACE(t);
        SetWave(*warp, t, {0.3f, -0.2f});
        warp->skipWhenStill = true;
        EXPECT_FALSE(warp->IsEnabled());
        const std::vector<uint8_t> skipped = Run(chain, picture);
        EXPECT_TRUE(skipped == picture);

        warp->skipWhenStill = false;
        ASSERT_TRUE(warp->IsEnabled());
        const std::vector<uint8_t> drawn = Run(chain, picture);
        EXPECT_EQ(chain.RunPostProcesses(), chain.pingPong[1].get());
        EXPECT_EQ(Changed(drawn, skipped), 0.0);
    }
    // The first frame of a wave is no longer still.
    SetWave(*warp, 0.173f + (1.0f / 60.0f) / 3.0f, {0.3f, -0.2f});
    warp->skipWhenStill = true;
    EXPECT_TRUE(warp->IsEnabled());
}

TEST_F(PostEffectTest, MidWaveTheRingBendsThePictureAndFarAwayNothingMoves)
{
    const glm::ivec2 size{480, 270};
    const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
    Chain chain(size);
    auto* warp = chain.AttachPostProcess<WarpPost>();
    const glm::vec2 epicenter{-0.5f, 0.2f};
    SetWave(*warp, 0.3f, epicenter);
    ASSERT_TRUE(warp->IsEnabled());
    const std::vector<uint8_t> wave = Run(chain, picture);

    // Distances from the epicentre in screen heights, as the ring is round.
    const glm::vec2 centre((epicenter.x + 1) * 0.5f * size.x, (epicenter.y + 1) * 0.5f * size.y);
    auto heights = [&](int x, int y) { return glm::length(glm::vec2(x + 0.5f - centre.x, y + 0.5f - centre.y)) * 2.0f / size.y; };
    // Find the ring: the band of changed pixels along the row through the epicentre.
    const int row = int(centre.y);
    float inner = 1e9f, outer = 0.0f;
    for (int x = 0; x < size.x; ++x)
        if (At(wave, size, x, row) != At(picture, size, x, row)) {
            inner = std::min(inner, heights(x, row));
            outer = std::max(outer, heights(x, row));
        }
    ASSERT_LT(inner, outer) << "no ring on the epicentre's row";
    EXPECT_GT(outer - inner, 0.05f);

    size_t nearChanged = 0, nearCount = 0, farChanged = 0, farCount = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const float d = heights(x, y);
            const bool changed = At(wave, size, x, y) != At(picture, size, x, y);
            if (d > inner + 0.02f && d < outer - 0.02f)
                ++nearCount, nearChanged += changed;
            else if (d < inner - 0.05f || d > outer + 0.05f)
                ++farCount, farChanged += changed;
        }
    ASSERT_GT(nearCount, 0u);
    EXPECT_GT(double(nearChanged) / nearCount, 0.7);
    EXPECT_EQ(farChanged, 0u) << "of " << farCount;
    Save("wave_mid_480x270", wave, size);
}

TEST_F(PostEffectTest, ASeededCrackDrawsLitEdgesThatSpreadWithTheHits)
{
    const glm::ivec2 size{480, 270};
    const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
    FixedSeed(7);
    Chain chain(size);
    auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
    crack->material.SetVec2("Center", {0.2f, 0.1f});

    crack->SetCrackProgress(0.0f);
    EXPECT_TRUE(Run(chain, picture) == picture);

    double previous = 0.0;
    for (int hits : {1, 3, 6}) {
        SCOPED_TRACE(hits);
        crack->SetCrackProgress(hits / 5.0f);
        const std::vector<uint8_t> cracked = Run(chain, picture);
        const double lit = BrightenedFraction(cracked, picture);
        EXPECT_GT(lit, 0.002);
        EXPECT_GT(lit, previous);
        previous = lit;
        // The same seed draws the same crack again.
        EXPECT_TRUE(Run(chain, picture) == cracked);
        if (hits == 3) {
            FixedSeed(7);
            Chain again(size);
            auto* same = again.AttachPostProcess<VoronoiCrackPost>();
            same->material.SetVec2("Center", {0.2f, 0.1f});
            same->SetCrackProgress(0.6f);
            EXPECT_TRUE(Run(again, picture) == cracked);
        }
    }
}

// The shards are placed once and kept while nothing they hang on changes; a
// new impact point or damage must move them, exactly as a fresh effect would
// draw them.
TEST_F(PostEffectTest, AMovedImpactRedrawsTheCrackAsAFreshEffectWould)
{
    const glm::ivec2 size{480, 270};
    const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
    auto fresh = [&](glm::vec2 centre, float progress) {
        FixedSeed(11);
        Chain chain(size);
        auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
        crack->material.SetVec2("Center", centre);
        crack->SetCrackProgress(progress);
        return Run(chain, picture);
    };
    FixedSeed(11);
    Chain chain(size);
    auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
    crack->material.SetVec2("Center", {0.2f, 0.1f});
    crack->SetCrackProgress(0.6f);
    const std::vector<uint8_t> first = Run(chain, picture);

    struct Case {
        glm::vec2 centre;
        float progress;
    };
    for (const Case& c : {Case{{-0.6f, -0.4f}, 0.6f}, Case{{-0.6f, -0.4f}, 0.2f}, Case{{0.2f, 0.1f}, 0.6f}}) {
        SCOPED_TRACE(std::to_string(c.centre.x) + ", " + std::to_string(c.progress));
        crack->material.SetVec2("Center", c.centre);
        crack->SetCrackProgress(c.progress);
        const std::vector<uint8_t> moved = Run(chain, picture);
        EXPECT_TRUE(moved == fresh(c.centre, c.progress));
        if (c.centre != glm::vec2(0.2f, 0.1f))
            EXPECT_GT(Changed(moved, first), 0.05);
    }
}

// A table reserved for the screen (or a larger one, whose rows are wider
// than the tiles) takes every hit the game deals (a quarter per hit, deeper
// then shallower again) in the storage it was given, and draws exactly what a
// fresh, unreserved effect draws; one reserved for a smaller screen grows to
// fit and never shrinks.
TEST_F(PostEffectTest, AReservedShardTableKeepsItsStorageAndDrawsAsAFreshOne)
{
    struct Case {
        glm::ivec2 size;
        glm::ivec2 reservedFor;
    };
    for (const Case& c : {Case{{1280, 720}, {1280, 720}}, Case{{1920, 1080}, {1920, 1080}},
                          Case{{480, 270}, {1280, 720}}, Case{{480, 270}, {64, 48}}}) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y) + " reserved for " +
                     std::to_string(c.reservedFor.x) + "x" + std::to_string(c.reservedFor.y));
        const std::vector<uint8_t> picture = DesktopPicture(c.size.x, c.size.y);
        const glm::vec2 centre{-0.3f, 0.2f};
        auto fresh = [&](float progress) {
            FixedSeed(7);
            Chain chain(c.size);
            auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
            crack->material.SetVec2("Center", centre);
            crack->SetCrackProgress(progress);
            return Run(chain, picture);
        };
        FixedSeed(7);
        Chain chain(c.size);
        auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
        crack->material.SetVec2("Center", centre);
        crack->ReserveShardTable(c.reservedFor);
        ASSERT_NE(crack->ShardTable(), nullptr);
        const uint32_t id = crack->ShardTable()->id;
        const glm::ivec2 tiles = (c.reservedFor + VoronoiCrackPost::kTileSize - 1) / VoronoiCrackPost::kTileSize;
        const glm::ivec2 reserved = StorageSize(crack->ShardTable());
        ASSERT_EQ(reserved, glm::ivec2(tiles.x, tiles.y * VoronoiCrackPost::kReservedTableLayers));

        const bool fitsScreen = c.reservedFor.x >= c.size.x && c.reservedFor.y >= c.size.y;
        glm::ivec2 storage = reserved;
        for (int hits : {1, 2, 3, 4, 5, 2}) {
            SCOPED_TRACE(hits);
            crack->SetCrackProgress(hits * 0.25f);
            EXPECT_TRUE(Run(chain, picture) == fresh(hits * 0.25f));
            EXPECT_EQ(crack->ShardTable()->id, id);
            const glm::ivec2 now = StorageSize(crack->ShardTable());
            if (fitsScreen)
                EXPECT_EQ(now, reserved);
            EXPECT_GE(now.x, storage.x);
            EXPECT_GE(now.y, storage.y);
            storage = now;
        }
        if (!fitsScreen)
            EXPECT_GE(storage.x, (c.size.x + VoronoiCrackPost::kTileSize - 1) / VoronoiCrackPost::kTileSize);
    }
}

// A chain whose images are made with it has colour 0 of both ping-pong
// images before anything runs (and nothing else), draws a wave over a crack
// (both images in use) exactly as a chain that makes them late, and makes no
// texture while it runs.
TEST_F(PostEffectTest, AChainWithItsImagesMadeNowDrawsAsALateOneAndMakesNothingWhileRunning)
{
    const glm::ivec2 size{480, 270};
    const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
    auto build = [&](bool imagesNow) {
        FixedSeed(5);
        auto chain = std::make_unique<Chain>(size, imagesNow);
        SetWave(*chain->AttachPostProcess<WarpPost>(), 0.35f, {-0.5f, -0.3f});
        auto* crack = chain->AttachPostProcess<VoronoiCrackPost>();
        crack->material.SetVec2("Center", {0.2f, 0.1f});
        crack->SetCrackProgress(0.75f);
        return chain;
    };
    auto late = build(false);
    auto now = build(true);
    const Framebuffer::TextureAttachmentLocation others[] = {Framebuffer::Color1, Framebuffer::Color2,
                                                             Framebuffer::Depth};
    uint32_t ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(late->pingPong[i]->FindTexture(Framebuffer::Color0), nullptr);
        Texture* colour = now->pingPong[i]->FindTexture(Framebuffer::Color0);
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(StorageSize(colour), size);
        ids[i] = colour->id;
        for (auto location : others)
            EXPECT_EQ(now->pingPong[i]->FindTexture(location), nullptr);
    }
    const std::vector<uint8_t> drawnLate = Run(*late, picture);
    EXPECT_GT(Changed(drawnLate, picture), 0.05);
    EXPECT_TRUE(Run(*now, picture) == drawnLate);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(now->pingPong[i]->textures.size(), 1u);
        EXPECT_EQ(now->pingPong[i]->FindTexture(Framebuffer::Color0)->id, ids[i]);
    }
}

// The frames to look at, at the two screen sizes the game is played at: the
// wave at rest and mid-way, the crack after 1, 3 and 6 hits (seeded), and
// the wave running over a cracked screen. Each must show its effect over a
// real share of the screen.
TEST_F(PostEffectTest, FramesAtGameSizesAreSavedAndShowTheEffects)
{
    for (glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
        const std::string suffix = "_" + std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(suffix);
        const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
        FixedSeed(20240611);
        Chain chain(size);
        auto* warp = chain.AttachPostProcess<WarpPost>();
        auto* crack = chain.AttachPostProcess<VoronoiCrackPost>();
        crack->material.SetVec2("Center", {0.15f, 0.25f});
        const glm::vec2 epicenter{-0.55f, -0.35f};

        SetWave(*warp, 0.173f, epicenter);
        const std::vector<uint8_t> rest = Run(chain, picture);
        EXPECT_TRUE(rest == picture);
        Save("rest" + suffix, rest, size);

        SetWave(*warp, 0.3f, epicenter);
        const std::vector<uint8_t> wave = Run(chain, picture);
        EXPECT_GT(Changed(wave, picture), 0.05);
        Save("wave_mid" + suffix, wave, size);

        SetWave(*warp, 0.173f, epicenter);
        for (int hits : {1, 3, 6}) {
            crack->SetCrackProgress(hits / 5.0f);
            const std::vector<uint8_t> cracked = Run(chain, picture);
            EXPECT_GT(BrightenedFraction(cracked, picture), 0.002) << hits;
            Save("crack_" + std::to_string(hits) + "hits" + suffix, cracked, size);
        }

        crack->SetCrackProgress(0.6f);
        SetWave(*warp, 0.4f, epicenter);
        Save("wave_over_crack" + suffix, Run(chain, picture), size);
    }
}

} // namespace

// Gentler effects: the same wave and crack, without the colour split and the
// lights of the wave and without the crack's glints.
TEST_F(PostEffectTest, ReducedFlashingKeepsTheShapesAndLeavesOutTheFlashes)
{
    const glm::ivec2 size{480, 270};
    const std::vector<uint8_t> picture = DesktopPicture(size.x, size.y);
    Ctx().changes->Clear();
    SetReduceFlashing(true);
    EXPECT_TRUE(Ctx().changes->effects) << "the frame must be drawn again";
    SetReduceFlashing(false);

    // How far the changed pixels reach from the epicentre along its row, and
    // how much brighter the changed pixels got on average.
    struct Look {
        float inner = 1e9f, outer = 0.0f;
        double meanGain = 0.0;
    };
    const glm::vec2 epicenter{-0.5f, 0.2f};
    const glm::vec2 centre((epicenter.x + 1) * 0.5f * size.x, (epicenter.y + 1) * 0.5f * size.y);
    auto look = [&](const std::vector<uint8_t>& wave) {
        Look out;
        const int row = int(centre.y);
        for (int x = 0; x < size.x; ++x)
            if (At(wave, size, x, row) != At(picture, size, x, row)) {
                const float d = std::abs(x + 0.5f - centre.x) * 2.0f / size.y;
                out.inner = std::min(out.inner, d);
                out.outer = std::max(out.outer, d);
            }
        double gain = 0.0;
        size_t changed = 0;
        for (size_t i = 0; i < wave.size(); i += 4) {
            const int g = (wave[i] + wave[i + 1] + wave[i + 2]) - (picture[i] + picture[i + 1] + picture[i + 2]);
            if (g != 0)
                gain += g, ++changed;
        }
        out.meanGain = changed ? gain / double(changed) : 0.0;
        return out;
    };
    Chain waveChain(size);
    auto* warp = waveChain.AttachPostProcess<WarpPost>();
    SetWave(*warp, 0.3f, epicenter);
    const std::vector<uint8_t> fullWave = Run(waveChain, picture);
    SetReduceFlashing(true);
    const std::vector<uint8_t> gentleWave = Run(waveChain, picture);
    SetReduceFlashing(false);
    EXPECT_TRUE(Run(waveChain, picture) == fullWave) << "switching back draws the full wave again";
    const Look full = look(fullWave), gentle = look(gentleWave);
    ASSERT_LT(full.inner, full.outer);
    ASSERT_LT(gentle.inner, gentle.outer) << "the gentle wave still bends the picture";
    EXPECT_NEAR(gentle.inner, full.inner, 0.03f);
    EXPECT_NEAR(gentle.outer, full.outer, 0.03f);
    EXPECT_GT(full.meanGain, 8.0) << "the full wave lights its front";
    EXPECT_LT(std::abs(gentle.meanGain), 0.25 * full.meanGain) << "the gentle one only moves pixels";
    Save("wave_mid_gentle_480x270", gentleWave, size);

    FixedSeed(7);
    Chain crackChain(size);
    auto* crack = crackChain.AttachPostProcess<VoronoiCrackPost>();
    crack->material.SetVec2("Center", {0.2f, 0.1f});
    crack->SetCrackProgress(0.6f);
    const std::vector<uint8_t> fullCrack = Run(crackChain, picture);
    SetReduceFlashing(true);
    const std::vector<uint8_t> gentleCrack = Run(crackChain, picture);
    SetReduceFlashing(false);
    ASSERT_FALSE(gentleCrack == fullCrack);
    // The same cracked area, and nowhere brighter than the full crack: only
    // the glints went.
    size_t differentArea = 0, brighter = 0, crackedArea = 0;
    for (size_t i = 0; i < picture.size(); i += 4) {
        const bool fullChanged = !std::equal(&fullCrack[i], &fullCrack[i + 4], &picture[i]);
        const bool gentleChanged = !std::equal(&gentleCrack[i], &gentleCrack[i + 4], &picture[i]);
        crackedArea += fullChanged;
        differentArea += fullChanged != gentleChanged;
        for (int c = 0; c < 3; ++c)
            brighter += gentleCrack[i + c] > fullCrack[i + c];
    }
    ASSERT_GT(crackedArea, 1000u);
    EXPECT_LT(double(differentArea) / double(crackedArea), 0.002);
    EXPECT_EQ(brighter, 0u);
    EXPECT_LT(BrightenedFraction(gentleCrack, picture), BrightenedFraction(fullCrack, picture));
    Save("crack_gentle_480x270", gentleCrack, size);
}
