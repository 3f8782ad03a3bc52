// Sprites drawn through a game window's passes and read back: size from the
// texture and pixelsPerUnit, the shown texture rectangle, transparency,
// culling against the camera, depth order, and the scene keys.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "display/MainWindow.h"
#include "render/Renderable.h"
#include "resources/ResourceCache.h"
#include "render/TextureResource.h"
#include "render/TransformBlock.h"
#include "render/UniformBuffer.h"
#include "support/LogCapture.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// A 128 x 64 pixel window whose camera at the origin shows 0.64 units of
// height: 100 pixels per world unit, the world origin at pixel (64, 32).
class SpriteTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        if (IsSkipped())
            return;
        camera = MakeCamera({0.0f, 0.0f, 1.0f}, 0.32f);
        window = MakeWindow("Sprites", 128, 64, camera);
    }

    void Render() { image = GameWindowManager::Get().RenderWindowContent(*window)->id; }
    Rgba At(int x, int y) { return ReadPixel(image, x, y); }

    // Left, right, bottom and top pixel columns/rows that show `colour` along
    // the middle row and column of the window (-1 when none does).
    glm::ivec4 Extent(Rgba colour, int row = 32, int column = 64)
    {
        glm::ivec4 e(-1);
        for (int x = 0; x < 128; ++x)
            if (At(x, row) == colour) {
                if (e.x < 0)
                    e.x = x;
                e.y = x;
            }
        for (int y = 0; y < 64; ++y)
            if (At(column, y) == colour) {
                if (e.z < 0)
                    e.z = y;
                e.w = y;
            }
        return e;
    }

    // Primitives the calls sent to the rasteriser, clipped away or not.
    template <class F>
    static GLuint PrimitivesDrawnBy(F&& draw)
    {
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        draw();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint count = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
        glDeleteQueries(1, &query);
        return count;
    }

    CameraComponent* camera = nullptr;
    GameWindow* window = nullptr;
    GLuint image = 0;
};

TEST_F(SpriteTest, SizeIsTexturePixelsOverPixelsPerUnit)
{
    MakeSprite(SolidTexture(64, 32, kRed), {0, 0, 0}, 100.0f);
    Render();
    // 0.64 x 0.32 units = 64 x 32 pixels around the centre.
    EXPECT_EQ(Extent(kRed), glm::ivec4(32, 95, 16, 47));
    EXPECT_EQ(At(31, 32), kClear);
    EXPECT_EQ(At(96, 32), kClear);
}

TEST_F(SpriteTest, UvRangeSelectsAndSizesThePartShown)
{
    SpriteComponent* sprite = MakeSprite(TwoColourTexture(64, 32, kRed, kGreen), {0, 0, 0}, 100.0f);
    sprite->material.SetVec2("UvMax", {0.5f, 1.0f});
    Render();
    // 0.32 x 0.32 units, only the red left half.
    EXPECT_EQ(Extent(kRed), glm::ivec4(48, 79, 16, 47));
    EXPECT_EQ(Extent(kGreen), glm::ivec4(-1, -1, -1, -1));
}

TEST_F(SpriteTest, AlphaBelowOneIsDrawnBlendedInTheTransparentPass)
{
    MakeSprite(SolidTexture(64, 32, kBlue), {0, 0, 0}, 100.0f, "Back");
    SpriteComponent* front = MakeSprite(SolidTexture(32, 32, kRed), {0, 0, 0.5f}, 100.0f, "Front");
    front->from_json({{"filename", nullptr}, {"alpha", 0.5}});
    ASSERT_EQ(front->renderMode, IRenderableComponent::Transparent);
    EXPECT_EQ(TransparentSet().count(front), 1u);

    Render();
    const Rgba mixed = At(64, 32);
    EXPECT_NEAR(mixed.r, 128, 2);
    EXPECT_EQ(mixed.g, 0);
    EXPECT_NEAR(mixed.b, 127, 2);
    EXPECT_EQ(At(40, 32), kBlue); // beside the red square only the back sprite

    SpriteComponent* opaque = MakeSprite(nullptr, {0, 0, 0});
    opaque->from_json({{"alpha", 1}});
    EXPECT_EQ(opaque->renderMode, IRenderableComponent::Opaque);
    EXPECT_EQ(TransparentSet().count(opaque), 0u);
}

TEST_F(SpriteTest, TranslucentSpritesBlendInTheOrderTheyBecameTransparentWhateverTheirAddresses)
{
    // Two pairs of overlapping translucent sprites: in one pair the sprite that
    // turns translucent first lies lower in memory, in the other higher.
    SpriteComponent* s[4];
    for (SpriteComponent*& sprite : s)
        sprite = MakeSprite(nullptr, {0, 0, 0.1f});
    auto lowerFirst = [](SpriteComponent* a, SpriteComponent* b, bool lower) {
        return (a < b) == lower ? std::pair{a, b} : std::pair{b, a};
    };
    const std::pair<SpriteComponent*, SpriteComponent*> pairs[] = {lowerFirst(s[0], s[1], true),
                                                                   lowerFirst(s[2], s[3], false)};
    for (const auto& [first, second] : pairs) {
        first->material.SetTexture(SolidTexture(32, 32, kRed));
        second->material.SetTexture(SolidTexture(32, 32, kBlue));
        first->from_json({{"filename", nullptr}, {"alpha", 0.5}});
        second->from_json({{"filename", nullptr}, {"alpha", 0.5}});
    }
    Rgba seen[2];
    for (int shown = 0; shown < 2; ++shown) {
        for (int pair = 0; pair < 2; ++pair) {
            pairs[pair].first->entity->SetActive(pair == shown);
            pairs[pair].second->entity->SetActive(pair == shown);
        }
        Render();
        seen[shown] = At(64, 32);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_NEAR(seen[0].r, 128, 2) << "the red sprite, translucent first, is drawn first";
}

TEST_F(SpriteTest, CullingUsesTheCameraAndScreenSpaceDrawsEverything)
{
    // The camera shows x -0.5..0.5; the sprites are 1 unit wide. At x 1 one
    // only touches that rectangle, a 64th of a unit further it lies beyond.
    camera->orthographicSize = 0.25f;
    SpriteComponent* touching = MakeSprite(SolidTexture(64, 32, kRed), {1.0f, 0, 0}, 64.0f);
    SpriteComponent* beyond = MakeSprite(SolidTexture(64, 32, kRed), {1.0f + 1.0f / 64, 0, 0}, 64.0f);
    window->BindRenderTarget();
    EXPECT_EQ(PrimitivesDrawnBy([&] { touching->Draw(camera); }), 2u);
    EXPECT_EQ(PrimitivesDrawnBy([&] { beyond->Draw(camera); }), 0u);
    EXPECT_EQ(PrimitivesDrawnBy([&] { beyond->Draw(nullptr); }), 2u);
}

TEST_F(SpriteTest, AnOffScreenSpriteIsCulledInTheWorldPassAndShownInScreenSpace)
{
    // Far from the camera, but at the centre of the screen-space projection.
    camera->entity->transform.SetWorldPosition({50.0f, 0.0f, 1.0f});
    SpriteComponent* sprite = MakeSprite(SolidTexture(64, 32, kGreen), {0, 0, 0});
    window->BindRenderTarget();
    EXPECT_EQ(PrimitivesDrawnBy([&] { Render(); }), 0u);

    sprite->entity->SetWorldSpace(false);
    GetMainWindow().BindRenderTarget();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GameWindowManager::Get().DrawWindows();
    // The screen projection is 2 units wide over 320 pixels: 0.64 units = 102 pixels.
    const GLuint mainTarget = GetMainWindow().framebuffer->id;
    EXPECT_EQ(ReadPixel(mainTarget, 160, 120), kGreen);
    EXPECT_EQ(ReadPixel(mainTarget, 160 + 48, 120), kGreen);
    EXPECT_NE(ReadPixel(mainTarget, 160 + 54, 120), kGreen);
}

TEST_F(SpriteTest, LargerZHidesSmallerAndAtEqualZTheFirstDrawnStays)
{
    // The nearer sprite is drawn first, so only the depth test can keep it.
    MakeSprite(SolidTexture(64, 32, kRed), {0.16f, 0, 1.0f}, 100.0f, "Near");
    MakeSprite(SolidTexture(64, 32, kBlue), {-0.16f, 0, 0}, 100.0f, "Far");
    MakeSprite(SolidTexture(16, 16, kGreen), {-0.56f, 0, 0}, 100.0f, "FirstEqual");
    MakeSprite(SolidTexture(16, 16, kBlue), {-0.56f, 0, 0}, 100.0f, "SecondEqual");
    Render();
    EXPECT_EQ(At(60, 32), kRed);   // Near (48..111) over Far (16..79)
    EXPECT_EQ(At(30, 32), kBlue);  // Far alone
    EXPECT_EQ(At(8, 32), kGreen);  // equal z: the first drawn stays
}

TEST_F(SpriteTest, AWindowWithoutACameraUsesIdentityViewAndHalfHeightOne)
{
    MakeSprite(SolidTexture(64, 32, kRed), {0, 0, 0});
    GameWindow* bare = MakeWindow("Bare", 160, 80);
    Transforms().view = glm::mat4(7.0f);
    const GLuint drawn = PrimitivesDrawnBy([&] { GameWindowManager::Get().RenderWindowContent(*bare); });
    EXPECT_EQ(drawn, 0u); // no camera: no world pass

    TransformBlock uploaded;
    glGetNamedBufferSubData(TransformBuffer()->id, 0, sizeof uploaded, &uploaded);
    EXPECT_EQ(uploaded.view, glm::mat4(1.0f));
    EXPECT_FLOAT_EQ(uploaded.projection[1][1], 1.0f);        // half-height 1
    EXPECT_FLOAT_EQ(uploaded.projection[0][0], 80.0f / 160); // half-width W / H
    EXPECT_EQ(ReadPixel(bare->framebuffer->id, 80, 40), kClear);
}

TEST_F(SpriteTest, SceneKeysSetTextureUvsTintAlphaAndScale)
{
    LogCapture log;
    SpriteComponent* sprite = MakeSprite(nullptr, {0, 0, 0});
    sprite->from_json({{"enabled", true},
                       {"filename", "DefaultTexture"},
                       {"min", {{"y", 0.25}}},
                       {"max", {{"x", 0.75}}},
                       {"color", {{"x", 0.5}, {"z", 0.25}}},
                       {"pixelsPerUnit", 16}});
    ASSERT_NE(sprite->GetTexture(), nullptr);
    TextureResource* resource = nullptr;
    ASSERT_TRUE(GetResource("DefaultTexture.png", resource));
    EXPECT_EQ(sprite->GetTexture(), resource->texture.get());
    EXPECT_EQ(sprite->material.FindUniform("UvMin")->As<glm::vec2>(), glm::vec2(0.0f, 0.25f));
    EXPECT_EQ(sprite->material.FindUniform("UvMax")->As<glm::vec2>(), glm::vec2(0.75f, 1.0f));
    EXPECT_EQ(sprite->material.FindUniform("Color")->As<glm::vec3>(), glm::vec3(0.5f, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(sprite->material.FindUniform("Alpha")->As<float>(), 1.0f);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 16.0f);
    EXPECT_EQ(sprite->renderMode, IRenderableComponent::Opaque);
    EXPECT_TRUE(log.Lines().empty());
    // Written back under the keys read, every value in full.
    nlohmann::json out;
    sprite->to_json(out);
    EXPECT_EQ(out, (nlohmann::json{{"componentName", "SpriteComponent"},
                                   {"enabled", true},
                                   {"filename", "DefaultTexture"},
                                   {"min", {{"x", 0.0}, {"y", 0.25}}},
                                   {"max", {{"x", 0.75}, {"y", 1.0}}},
                                   {"color", {{"x", 0.5}, {"y", 1.0}, {"z", 0.25}}},
                                   {"alpha", 1.0},
                                   {"pixelsPerUnit", 16.0}}));

    // No file name: reported, the texture stays. A missing picture: one line
    // naming the entity and the file, nothing set.
    sprite->from_json({{"filename", ""}});
    EXPECT_EQ(log.Count("Nullptr texture passed", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(sprite->GetTexture(), resource->texture.get());
    SpriteComponent* missing = MakeSprite(nullptr, {0, 0, 0});
    log.Clear();
    missing->from_json({{"filename", "NoSuchPicture"}});
    EXPECT_EQ(missing->GetTexture(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
    EXPECT_EQ(log.Lines()[0].message, "SpriteComponent of \"" + missing->entity->name +
                                          "\": the picture NoSuchPicture.png could not be opened; the sprite draws "
                                          "nothing.");

    // The name is written as the scene gave it, found or not.
    missing->to_json(out);
    EXPECT_EQ(out.at("filename"), "NoSuchPicture");
}

} // namespace
