// A window keeps its last image only while nothing it is drawn from changed:
// each change below marks what it changes (or moves the window's view), so the
// next composed frame draws the window again, and what it then shows is what
// a window drawn afresh shows. Without a change it keeps the image.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "display/MainWindow.h"
#include "render/DrawSignature.h"
#include "game/GhostParticle.h"
#include "render/Renderable.h"
#include "render/text/TextComponent.h"
#include "ecs/Entity.h"
#include "base/ChangeMarks.h"
#include "windows/GameWindowManager.h"

namespace {

using namespace windowtest;

constexpr int kW = 64, kH = 48;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

class WindowImageReuseTest : public WindowSceneTest {
protected:
    void SetUp() override
    {
        WindowSceneTest::SetUp();
        if (IsSkipped())
            return;
        SetImageReuse(true);
        SetWindowImageKeeping(true);
        camera = MakeCamera({0, 0, 1}, 1.0f);
        window = MakeWindow("Reuse", kW, kH, camera);
        red = SolidTexture(16, 16, kRed);
        green = SolidTexture(16, 16, kGreen);
        left = MakeSprite(red, {-0.5f, 0, 0}, 32.0f, "Left");
        right = MakeSprite(green, {0.5f, 0, 0}, 32.0f, "Right");
    }
    void TearDown() override
    {
        if (!IsSkipped())
            SetImageReuse(true);
        SetWindowImageKeeping(false);
        WindowSceneTest::TearDown();
    }

    // One composed frame, then the window's image as it was shown.
    std::vector<uint8_t> Image()
    {
        GameWindowManager::Get().ComposeFrame();
        return ReadPixels(window->framebuffer->id, 0, 0, kW, kH);
    }
    // The window drawn as if nothing had ever been kep
    std::vector<uint8_t> Fresh()
    {
        SetImageReuse(false);
        std::vector<uint8_t> pixels = Image();
        SetImageReuse(true);
        return pixels;
    }

    CameraComponent* camera = nullptr;
    GameWindow* window = nullptr;
    Texture* red = nullptr;
    Texture* green = nullptr;
    SpriteComponent* left = nullptr;
    SpriteComponent* right = nullptr;
};

TEST_F(WindowImageReuseTest, EveryChangeOfWhatIsDrawnDrawsAgainAndShowsWhatAFreshDrawShows)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"colour uniform only", [this] { left->material.SetVec3("Color", {0.5f, 1.0f, 1.0f}); }},
        {"another texture in the slot", [this] { left->material.SetTexture(green); }},
        {"sprite moved by one pixel",
         [this] {
             right->entity->transform.position.x += 2.0f / kH;
             right->entity->transform.RecalculateTransform();
         }},
        {"sprite disabled", [this] { left->SetEnabled(false); }},
        {"entity deactivated", [this] { right->entity->SetActive(false); }},
        {"sprite made transparent", [this] {
             left->material.SetFloat("Alpha", 0.5f);
             SetRenderMode(left, IRenderableComponent::Transparent);
         }},
        {"camera moved", [this] {
             camera->entity->transform.position.y += 0.25f;
             camera->entity->transform.RecalculateTransform();
         }},
        {"camera zoomed", [this] { camera->orthographicSize = 0.75f; }},
        {"camera layer mask excludes the sprites", [this] { camera->layerMask = 2; }},
        {"a sprite added", [this] { MakeSprite(SolidTexture(8, 8, kBlue), {0, 0.5f, 0.5f}, 32.0f, "New"); }},
        {"texture pixels replaced in place", [this] {
             const std::vector<uint8_t> blue(16 * 16 * 4, 0);
             red->SetData(blue.data(), {16, 16}, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<uint8_t> before = Image();
        EXPECT_EQ(Image(), before);
        const uint64_t drawn = window->keptImage.drawn;
        c.change();
        const std::vector<uint8_t> after = Image();
        EXPECT_EQ(window->keptImage.drawn, drawn + 1) << "drawn again";
        EXPECT_EQ(after, Fresh());
        glDisable(GL_BLEND);
        TearDown();
    }
}

TEST_F(WindowImageReuseTest, AnUnchangedWindowKeepsItsImage)
{
    // The first draw makes the window's attachments, which counts as a texture change.
    Image();
    const std::vector<uint8_t> first = Image();
    const uint64_t drawn = window->keptImage.drawn;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Image(), first);
    EXPECT_EQ(window->keptImage.drawn, drawn);
    // Drawn outside the composition: what is kept is no longer vouched for.
    GameWindowManager::Get().RenderWindowContent(*window);
    Image();
    EXPECT_EQ(window->keptImage.drawn, drawn + 1);
    // Moved: the same image, shown elsewhere.
    window->position.x += 0.25f;
    Image();
    EXPECT_EQ(window->keptImage.drawn, drawn + 1);
}

TEST_F(WindowImageReuseTest, WhatWasDrawnBeforeTheWindowDoesNotChangeItsImage)
{
    // Blending left on by another window's frame or an effect: the window's
    // passes start from their own state, so its kept image stays right.
    const std::vector<uint8_t> kept = Image();
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    MarkAllChanged();
    EXPECT_EQ(Image(), kept);
    glDisable(GL_BLEND);
}

TEST_F(WindowImageReuseTest, MovingWispsDrawAgainStillOnesDoNot)
{
    GhostParticle* haze = AddGhostParticle(CreateEntity("Ghost"));
    haze->visible = true;
    // The first draw makes the window's attachments, which counts as a texture change.
    Image();
    Image();
    const uint64_t still = window->keptImage.drawn;
    Image();
    EXPECT_EQ(window->keptImage.drawn, still) << "no update ran: nothing moved";
    // The frame loop's update walk moves them.
    UpdateEntity(haze->entity);
    const std::vector<uint8_t> moved = Image();
    EXPECT_EQ(window->keptImage.drawn, still + 1);
    EXPECT_EQ(moved, Fresh());
}

TEST_F(WindowImageReuseTest, AChangeMarkedOutsideTheWindowsViewKeepsItsImage)
{
    Image();
    Image();
    const uint64_t drawn = window->keptImage.drawn;
    // Another layer's world, a place far outside the view, and effects while
    // the window has none.
    MarkLayersChanged(uint64_t{1} << 40);
    MarkAreaChanged(camera->layerMask, {30.0f, 30.0f}, {31.0f, 31.0f});
    MarkEffectsChanged();
    Image();
    EXPECT_EQ(window->keptImage.drawn, drawn);
    // A sprite walking far away marks where it walks, not the window (made
    // at the origin first, it did change the window once).
    Entity* far = MakeSprite(green, {40.0f, 0, 0}, 32.0f, "Far")->entity;
    Image();
    const uint64_t settled = window->keptImage.drawn;
    far->transform.position.x += 1.0f;
    far->transform.RecalculateTransform();
    Image();
    EXPECT_EQ(window->keptImage.drawn, settled);
    // A corner of the view, and its whole layer.
    const Rect seen = GetVisibleRect(*camera);
    const glm::vec2 corner = seen.center + seen.size * 0.5f;
    MarkAreaChanged(camera->layerMask, corner - glm::vec2(0.1f), corner);
    Image();
    EXPECT_EQ(window->keptImage.drawn, settled + 1);
    MarkLayersChanged(camera->layerMask);
    Image();
    EXPECT_EQ(window->keptImage.drawn, settled + 2);
}

TEST_F(WindowImageReuseTest, AChangeDrawsOnlyItsOwnPartAgain)
{
    Image();
    Image();
    auto pixelOf = [this](const SpriteComponent* sprite) {
        const glm::vec4 c = window->WorldToWindow(sprite->entity->transform.WorldPosition());
        return glm::ivec2((glm::vec2(c) * 0.5f + 0.5f) * glm::vec2(kW, kH));
    };
    const glm::ivec2 leftPixel = pixelOf(left);
    ASSERT_EQ(ReadPixel(window->framebuffer->id, leftPixel.x, leftPixel.y), kRed);
    // The left sprite's picture turns blue behind the marks' back, then the
    // right one moves: only the right one's part is drawn again.
    std::vector<uint8_t> bluePixels(16 * 16 * 4);
    for (size_t i = 0; i < bluePixels.size(); i += 4)
        bluePixels[i + 2] = bluePixels[i + 3] = 255;
    glTextureSubImage2D(red->id, 0, 0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, bluePixels.data());
    const uint64_t inPart = window->keptImage.drawnInPart;
    right->entity->transform.position.x += 2.0f / kH;
    right->entity->transform.RecalculateTransform();
    const std::vector<uint8_t> partly = Image();
    EXPECT_EQ(window->keptImage.drawnInPart, inPart + 1);
    EXPECT_EQ(ReadPixel(window->framebuffer->id, leftPixel.x, leftPixel.y), kRed) << "drawn again outside the change";
    // Where it moved, the part shows what a whole new image shows.
    const std::vector<uint8_t> fresh = Fresh();
    const glm::ivec2 rightPixel = pixelOf(right);
    for (int y = 0; y < kH; ++y)
        for (int x = rightPixel.x - 4; x < kW; ++x) {
            const size_t at = (static_cast<size_t>(y) * kW + x) * 4;
            ASSERT_EQ(std::vector<uint8_t>(partly.begin() + at, partly.begin() + at + 4),
                      std::vector<uint8_t>(fresh.begin() + at, fresh.begin() + at + 4))
                << "at " << x << ", " << y;
        }
    EXPECT_EQ(ReadPixel(window->framebuffer->id, leftPixel.x, leftPixel.y), (Rgba{0, 0, 255, 255}));
}

TEST_F(WindowImageReuseTest, TwoFarApartChangesDrawTwoSmallPartsNotTheRoomBetweenThem)
{
    // Sprites at both ends of the view and one in the middle, between them.
    SpriteComponent* west = MakeSprite(green, {-1.0f, 0.5f, 0}, 32.0f, "West");
    SpriteComponent* east = MakeSprite(green, {1.0f, -0.5f, 0}, 32.0f, "East");
    Texture* middleTexture = SolidTexture(16, 16, kRed);
    SpriteComponent* middle = MakeSprite(middleTexture, {0, 0.5f, 0}, 32.0f, "Middle");
    Image();
    Image();
    auto pixelOf = [this](const SpriteComponent* sprite) {
        const glm::vec4 c = window->WorldToWindow(sprite->entity->transform.WorldPosition());
        return glm::ivec2((glm::vec2(c) * 0.5f + 0.5f) * glm::vec2(kW, kH));
    };
    const glm::ivec2 middlePixel = pixelOf(middle);
    ASSERT_EQ(ReadPixel(window->framebuffer->id, middlePixel.x, middlePixel.y), kRed);
    // The middle one turns blue behind the marks' back; both ends move.
    const std::vector<uint8_t> bluePixels = [] {
        std::vector<uint8_t> pixels(16 * 16 * 4);
        for (size_t i = 0; i < pixels.size(); i += 4)
            pixels[i + 2] = pixels[i + 3] = 255;
        return pixels;
    }();
    glTextureSubImage2D(middleTexture->id, 0, 0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, bluePixels.data());
    for (SpriteComponent* end : {west, east}) {
        end->entity->transform.position.y += 2.0f / kH;
        end->entity->transform.RecalculateTransform();
    }
    const uint64_t inPart = window->keptImage.drawnInPart, pixels = window->keptImage.pixelsDrawn;
    const std::vector<uint8_t> partly = Image();
    EXPECT_EQ(window->keptImage.drawnInPart, inPart + 1);
    // Two sprites of 12 x 12 pixels, each moved by a pixel, with margins:
    // far less than the box from one to the other (most of the window).
    EXPECT_LT(window->keptImage.pixelsDrawn - pixels, uint64_t(kW * kH / 4));
    EXPECT_EQ(ReadPixel(window->framebuffer->id, middlePixel.x, middlePixel.y), kRed) << "the middle is not drawn";
    // Everywhere else the image is what a whole new one shows: only the
    // middle sprite's own pixels, never drawn, differ.
    const std::vector<uint8_t> fresh = Fresh();
    int stale = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const size_t at = (static_cast<size_t>(y) * kW + x) * 4;
            if (std::equal(partly.begin() + at, partly.begin() + at + 4, fresh.begin() + at))
                continue;
            ++stale;
            EXPECT_LE(std::abs(x - middlePixel.x), 7) << "at " << x << ", " << y;
            EXPECT_LE(std::abs(y - middlePixel.y), 7) << "at " << x << ", " << y;
        }
    EXPECT_GT(stale, 0);
}

TEST_F(WindowImageReuseTest, TwoWindowsFollowingOneCameraShowWhatDrawingInFullShows)
{
    // Each window moves the shared camera to its own place before it draws.
    window->isOpen = false;
    GameWindowManager& manager = GameWindowManager::Get();
    const glm::ivec2 screen(kTestWindowWidth, kTestWindowHeight);
    GameWindow* a = manager.AddWindow(std::make_unique<GameWindow>("A", glm::vec2(0.5f), screen));
    GameWindow* b = manager.AddWindow(std::make_unique<GameWindow>("B", glm::vec2(0.5f), screen));
    for (GameWindow* w : {a, b}) {
        w->SetCamera(camera);
        w->cameraFollowsWindow = true;
    }
    a->position = {-0.4f, 0.3f};
    b->position = {0.4f, -0.3f};
    auto frame = [&](bool reuse) {
        SetImageReuse(reuse);
        manager.ComposeFrame();
        return ReadPixels(GetMainWindow().framebuffer->id, 0, 0, screen.x, screen.y);
    };
    const std::vector<uint8_t> full = frame(false);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(frame(true), full) << i;
}

} // namespace

// A scene's text changed through its setters draws the window again, and the
// window shows what a fresh draw shows.
TEST_F(WindowImageReuseTest, ATextsSettersDrawAgainAndShowWhatAFreshDrawShows)
{
    struct Case {
        const char* name;
        std::function<void(TextComponent&)> change;
    };
    const std::vector<Case> cases = {
        {"new words", [](TextComponent& t) { t.SetText("Gh"); }},
        {"another colour", [](TextComponent& t) { t.SetColor({1.0f, 0.2f, 0.2f, 1.0f}); }},
        {"another size", [](TextComponent& t) { t.SetFontSize(5.0f); }},
        {"centred", [](TextComponent& t) { t.SetAlignment(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Entity* label = CreateEntity("Label");
        label->transform.position = {-0.2f, 0.0f, 0.5f};
        label->transform.RecalculateTransform();
        TextComponent* text = AddComponent<TextComponent>(label);
        text->from_json(nlohmann::json{{"enabled", true}, {"text", "GHOST"}, {"fontSize", 3.0}, {"drawnLast", true}});
        const std::vector<uint8_t> before = Image();
        EXPECT_EQ(Image(), before);
        const uint64_t drawn = window->keptImage.drawn;
        c.change(*text);
        const std::vector<uint8_t> after = Image();
        EXPECT_EQ(window->keptImage.drawn, drawn + 1) << "drawn again";
        EXPECT_NE(after, before) << "the change shows";
        EXPECT_EQ(after, Fresh());
        glDisable(GL_BLEND);
        TearDown();
    }
}
