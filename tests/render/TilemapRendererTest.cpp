// Tile maps drawn through a game window's passes and read back: each tile at
// its position with its rotation and texture rectangle, batches of 1024 per
// draw, the transparent pass, and the "texture" key's failures.
#include <cmath>

#include <GL/glew.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "render/Renderable.h"
#include "resources/ResourceCache.h"
#include "render/TextureResource.h"
#include "render/TilemapRendererComponent.h"
#include "support/LogCapture.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
// Pixels no tile reaches read as this value, which is the window's clear.
constexpr Rgba kClear{0, 0, 0, 0};

class TilemapTest : public WindowSceneTest {
protected:
    // A window of w x h pixels whose camera at the origin shows h / 2 / ppu
    // units above and below: ppu pixels per unit, the origin in the middle.
    void MakeView(int w, int h, float pixelsPerUnit)
    {
        // For example, 64 pixels high at 16 pixels per unit shows 2 units above and below the
        // origin.
        window = MakeWindow("Tiles", w, h, MakeCamera({0, 0, 1}, h / 2.0f / pixelsPerUnit));
    }
    TilemapRendererComponent* MakeMap(Texture* texture, std::vector<TileInstance> tiles)
    {
        TilemapRendererComponent* map = AddComponent<TilemapRendererComponent>(CreateEntity("Map"));
        // Nearest filtering keeps tile edges and the boundary between texture halves exact.
        // Without it, the probes near edges would read blended colours.
        glTextureParameteri(texture->id, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(texture->id, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        map->material.SetTexture(texture);
        map->SetTiles(std::move(tiles));
        return map;
    }
    // The fourth position component is left at 0, which matches what the JSON defaults produce.
    static TileInstance Tile(glm::vec2 at, glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1}, float rotation = 0)
    {
        TileInstance t;
        t.position = {at.x, at.y, 0.0f, 0.0f};
        t.uvMin = uvMin;
        t.uvMax = uvMax;
        t.rotation = rotation;
        return t;
    }
    // Only the content texture's name is kept. At and ReadPixels read back from it.
    void Render() { image = GameWindowManager::Get().RenderWindowContent(*window)->id; }
    Rgba At(int x, int y) { return ReadPixel(image, x, y); }

    GameWindow* window = nullptr;
    GLuint image = 0;
};

TEST_F(TilemapTest, TilesLandWherePositionRotationAndUvRectangleSay)
{
    // 16 pixels per unit in a 64 x 64 window: the origin at pixel (32, 32).
    MakeView(64, 64, 16.0f);
    Texture* halves = TwoColourTexture(2, 1, kRed, kGreen);
    TilemapRendererComponent* map = MakeMap(halves, {
        Tile({-1.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 1.0f}),                        // the red half only
        Tile({1.0f, -1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}),                        // the green half only
        Tile({1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, float(M_PI / 2)),        // quarter turn: red below
    });
    // The entity's transform places the whole map.
    map->entity->transform.position = {0.25f, 0.0f, 0.0f};
    // Without recalculating, the shifted position would not reach the matrix used for drawing.
    map->entity->transform.RecalculateTransform();
    Render();

    struct Probe {
        const char* what;
        int x, y;
        Rgba colour;
    };
    const Probe probes[] = {
        {"red tile, centre", 20, 48, kRed},
        {"red tile, left edge inside", 20 - 7, 48, kRed},
        {"left of the red tile", 20 - 9, 48, kClear},
        {"green tile, centre", 52, 16, kGreen},
        {"green tile, right edge inside", 52 + 7, 16, kGreen},
        {"turned tile, lower half", 52, 44, kRed},
        {"turned tile, upper half", 52, 52, kGreen},
        {"no tile", 20, 16, kClear},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(At(p.x, p.y), p.colour);
    }
}

TEST_F(TilemapTest, TwentyFiveHundredTilesDrawInBatchesOf1024_1024And452)
{
    // One pixel per unit: tile i covers pixel (i % 50, i / 50).
    MakeView(50, 50, 1.0f);
    std::vector<TileInstance> tiles;
    for (int i = 0; i < 2500; ++i)
        tiles.push_back(Tile({i % 50 - 24.5f, i / 50 - 24.5f}));
    TilemapRendererComponent* map = MakeMap(SolidTexture(2, 2, kGreen), std::move(tiles));
    Render();

    EXPECT_EQ(map->lastDrawBatches, (std::vector<int>{1024, 1024, 452}));
    const std::vector<uint8_t> pixels = ReadPixels(image, 0, 0, 50, 50);
    int covered = 0;
    for (size_t i = 0; i < 2500; ++i)
        covered += pixels[i * 4 + 1] == 255 && pixels[i * 4 + 3] == 255;
    EXPECT_EQ(covered, 2500);
}

TEST_F(TilemapTest, AFewTilesStillHaveABufferCoveringTheWholeBlock)
{
    MakeView(16, 16, 16.0f);
    TilemapRendererComponent* map = MakeMap(SolidTexture(2, 2, kRed), {Tile({0, 0})});
    // The buffer holds a whole batch of kTilesPerDraw tiles at 48 bytes each, even when only one
    // tile exists.
    EXPECT_GE(map->tileBuffer->byteSize, int64_t(TilemapRendererComponent::kTilesPerDraw) * 48);
    Render();
    EXPECT_EQ(At(8, 8), kRed);
}

TEST_F(TilemapTest, HalfAlphaMovesTheMapIntoTheTransparentPassWithBlending)
{
    MakeView(16, 16, 16.0f);
    TilemapRendererComponent* map = MakeMap(SolidTexture(2, 2, kRed), {Tile({0, 0})});
    // Setting alpha through JSON is what moves the map into the transparent set. The expected red
    // is 255 × 0.5 over the black clear, about 128.
    map->from_json(nlohmann::json::parse(R"({"alpha": 0.5})"));
    EXPECT_EQ(map->renderMode, IRenderableComponent::Transparent);
    EXPECT_EQ(TransparentSet().count(map), 1u);
    // The opaque pass skips it; the transparent one blends it over the clear
    // window: half the red.
    Render();
    const Rgba c = At(8, 8);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 0);
}

TEST_F(TilemapTest, ANullOrEmptyTextureDisablesTheMapAndSkipsItsTiles)
{
    const char* values[] = {"null", "{}", "[]"};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        TilemapRendererComponent* map = AddComponent<TilemapRendererComponent>(CreateEntity("Map"));
        // The tiles key lists two tiles, yet each of these three texture values leaves the map
        // disabled with no tiles. A number is a type error instead.
        map->from_json(nlohmann::json::parse(std::string(R"({"enabled": true, "texture": )") + value +
                                             R"(, "tiles": [{}, {}]})"));
        EXPECT_FALSE(map->enabled);
        EXPECT_TRUE(map->tiles.empty());
    }
    TilemapRendererComponent* map = AddComponent<TilemapRendererComponent>(CreateEntity("Map"));
    EXPECT_THROW(map->from_json(nlohmann::json::parse(R"({"texture": 3})")), nlohmann::json::type_error);
}

TEST_F(TilemapTest, AMissingTextureWarnsOnceAndDrawsTheDefaultTexture)
{
    LogCapture log;
    TilemapRendererComponent* map = AddComponent<TilemapRendererComponent>(CreateEntity("Map"));
    map->from_json(nlohmann::json::parse(R"({"texture": "NoSuchTiles", "tiles": [{}]})"));
    int warnings = 0;
    for (const LoggedLine& line : log.Lines())
        warnings += line.level == LOG_LEVEL_WARNING && line.message.find("NoSuchTiles.png") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    TextureResource* fallback = nullptr;
    ASSERT_TRUE(GetResource("DefaultTexture.png", fallback));
    ASSERT_NE(fallback, nullptr);
    // The map falls back to the DefaultTexture.png resource's texture. It stays enabled and keeps
    // its tile.
    EXPECT_EQ(map->material.textures.at(0), fallback->texture.get());
    EXPECT_EQ(map->tiles.size(), 1u);
    EXPECT_TRUE(map->enabled);
}

TEST_F(TilemapTest, TileKeysDefaultToTheWholeTextureAtTheEntitysOrigin)
{
    TilemapRendererComponent* map = AddComponent<TilemapRendererComponent>(CreateEntity("Map"));
    map->from_json(nlohmann::json::parse(R"({"tiles": [
        {"position": {"x": 2, "y": 3, "z": 0.5}, "uvMin": {"x": 0.25}, "uvMax": {"x": 0.5, "y": 0.75}, "rotation": 1.5},
        {}]})"));
    ASSERT_EQ(map->tiles.size(), 2u);
    // Missing components default to 0. The position's fourth component is 0 even when z is given.
    EXPECT_EQ(map->tiles[0].position, glm::vec4(2, 3, 0.5f, 0));
    EXPECT_EQ(map->tiles[0].uvMin, glm::vec2(0.25f, 0));
    EXPECT_EQ(map->tiles[0].uvMax, glm::vec2(0.5f, 0.75f));
    EXPECT_EQ(map->tiles[0].rotation, 1.5f);
    EXPECT_EQ(map->tiles[1].position, glm::vec4(0.0f));
    EXPECT_EQ(map->tiles[1].uvMin, glm::vec2(0.0f));
    EXPECT_EQ(map->tiles[1].uvMax, glm::vec2(1.0f));
}

} // namespace
