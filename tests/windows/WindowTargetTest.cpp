// The framebuffers of a window and its effect chain are made as they are
// needed: none before the window is drawn, colour 0 and depth when it is, the
// ping-pong pair only when an effect runs, the float colours only when asked
// for. The pixels are those of the full layout: the same window drawn with
// every attachment made at once gives the same image and the same screen.
#include <cstring>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "base/Context.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "render/RenderEvents.h"
#include "render/VoronoiCrackPost.h"
#include "render/WarpPost.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

constexpr int kWidth = 160, kHeight = 120;

class WindowTargetTest : public WindowSceneTest {
protected:
    static bool AnyMade(Framebuffer& framebuffer)
    {
        for (auto location : {Framebuffer::Color0, Framebuffer::Color1, Framebuffer::Color2, Framebuffer::Depth})
            if (framebuffer.FindTexture(location))
                return true;
        return false;
    }

    // Overlapping sprites at three depths (the depth test decides what shows)
    // seen by one camera.
    void BuildRoom()
    {
        MakeSprite(SolidTexture(8, 8, {200, 30, 30, 255}), {-0.3f, 0.1f, 0.2f}, 10.0f, "Near");
        MakeSprite(TwoColourTexture(8, 8, {20, 180, 40, 255}, {240, 240, 20, 255}), {0.2f, -0.1f, -0.3f}, 8.0f,
                   "Far");
        MakeSprite(SolidTexture(4, 4, {30, 60, 220, 255}), {0.0f, 0.0f, 0.0f}, 6.0f, "Middle");
        camera = MakeCamera({0.0f, 0.0f, 1.0f}, 1.0f);
    }

    // Two effects, so both ping-pong framebuffers carry an image.
    static void AttachEffects(GameWindow& window)
    {
        Ctx().renderEvents->crackSeed = [] { return 77u; };
        auto* crack = window.AttachPostProcess<VoronoiCrackPost>();
        crack->SetCrackProgress(0.6f);
        crack->material.SetVec2("Center", glm::vec2(0.1f, -0.2f));
        auto* warp = window.AttachPostProcess<WarpPost>();
        warp->skipWhenStill = false;
        warp->material.SetFloat("Progress", 0.2f);
        warp->material.SetVec2("u_Epicenter", glm::vec2(-0.2f, 0.1f));
        ASSERT_TRUE(crack->IsEnabled());
        ASSERT_TRUE(warp->IsEnabled());
    }

    // The design's layout: every attachment of the window and of both
    // ping-pong framebuffers made at construction.
    static void MakeEverythingAtOnce(GameWindow& window)
    {
        window.framebuffer = std::make_unique<Framebuffer>(window.pixelSize);
        window.source = window.framebuffer.get();
        window.pingPong[0] = std::make_unique<Framebuffer>(*window.framebuffer);
        window.pingPong[1] = std::make_unique<Framebuffer>(*window.framebuffer);
    }

    // The window's own image, and the main target after the window was drawn
    // over a cleared screen.
    std::pair<std::vector<uint8_t>, std::vector<uint8_t>> Draw(GameWindow& window)
    {
        Framebuffer* image = GameWindowManager::Get().RenderWindowContent(window);
        std::vector<uint8_t> own = ReadPixels(image->id, 0, 0, window.pixelSize.x, window.pixelSize.y);
        GetMainWindow().BindRenderTarget();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (GameWindow* w : GameWindowManager::Get().windows)
            w->isOpen = w == &window;
        GameWindowManager::Get().DrawWindows();
        const glm::ivec2 screen = GetMainWindow().framebuffer->size;
        std::vector<uint8_t> main = ReadPixels(GetMainWindow().framebuffer->id, 0, 0, screen.x, screen.y);
        return {own, main};
    }

    CameraComponent* camera = nullptr;
};

TEST_F(WindowTargetTest, AWindowTakesPixelMemoryOnlyForWhatItDrawsAndReads)
{
    BuildRoom();
    GameWindow* window = MakeWindow("Lazy", kWidth, kHeight, camera);
    EXPECT_FALSE(AnyMade(*window->framebuffer));
    EXPECT_FALSE(AnyMade(*window->pingPong[0]));
    EXPECT_FALSE(AnyMade(*window->pingPong[1]));

    // Drawn without effects: its colour 0 and depth, no chain.
    EXPECT_EQ(GameWindowManager::Get().RenderWindowContent(*window), window->framebuffer.get());
    EXPECT_NE(window->framebuffer->FindTexture(Framebuffer::Color0), nullptr);
    EXPECT_NE(window->framebuffer->FindTexture(Framebuffer::Depth), nullptr);
    EXPECT_EQ(window->framebuffer->FindTexture(Framebuffer::Color1), nullptr);
    EXPECT_EQ(window->framebuffer->FindTexture(Framebuffer::Color2), nullptr);
    EXPECT_FALSE(AnyMade(*window->pingPong[0]));
    EXPECT_FALSE(AnyMade(*window->pingPong[1]));

    // With two effects both ping-pong framebuffers get colour 0 and nothing else.
    AttachEffects(*window);
    EXPECT_EQ(GameWindowManager::Get().RenderWindowContent(*window), window->pingPong[0].get());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(window->pingPong[i]->FindTexture(Framebuffer::Color0), nullptr);
        EXPECT_EQ(window->pingPong[i]->FindTexture(Framebuffer::Depth), nullptr);
        EXPECT_EQ(window->pingPong[i]->FindTexture(Framebuffer::Color1), nullptr);
    }
    EXPECT_EQ(window->framebuffer->FindTexture(Framebuffer::Color1), nullptr);

    // Asked for, a float colour is made, attached, cleared, and drawn into from then on.
    Texture* late = window->framebuffer->GetTexture(Framebuffer::Color1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->internalFormat, GL_RGB16F);
    EXPECT_EQ(late->size, window->pixelSize);
    GLint attached = 0;
    glGetNamedFramebufferAttachmentParameteriv(window->framebuffer->id, GL_COLOR_ATTACHMENT1,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attached);
    EXPECT_EQ(static_cast<uint32_t>(attached), late->id);
    std::vector<float> texel(3, -1.0f);
    glGetTextureSubImage(late->id, 0, 5, 7, 0, 1, 1, 1, GL_RGB, GL_FLOAT, sizeof(float) * 3, texel.data());
    EXPECT_EQ(texel, std::vector<float>({0.0f, 0.0f, 0.0f}));
    window->framebuffer->Bind();
    GLint drawBuffers[3] = {};
    for (int i = 0; i < 3; ++i)
        glGetIntegerv(GL_DRAW_BUFFER0 + i, &drawBuffers[i]);
    EXPECT_EQ(drawBuffers[0], GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(drawBuffers[1], GL_COLOR_ATTACHMENT1);
    EXPECT_EQ(drawBuffers[2], GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A window that closes lets go of its own images and its effects' in the
// next composed frame and keeps none; open again, it is drawn anew into
// fresh, cleared targets: the same screen as before it closed, and a float
// colour made on request is made again only on request.
TEST_F(WindowTargetTest, AClosedWindowLetsGoOfItsImagesAndShowsTheSameWhenOpenAgain)
{
    BuildRoom();
    GameWindow* window = MakeWindow("Closing", kWidth, kHeight, camera);
    window->position = {0.2f, -0.1f};
    window->relativeSize = {0.5f, 0.5f};
    AttachEffects(*window);
    GameWindowManager& manager = GameWindowManager::Get();
    const glm::ivec2 screen = GetMainWindow().framebuffer->size;
    auto compose = [&] {
        manager.ComposeFrame();
        return ReadPixels(GetMainWindow().framebuffer->id, 0, 0, screen.x, screen.y);
    };
    const std::vector<Framebuffer*> targets = {window->framebuffer.get(), window->pingPong[0].get(),
                                               window->pingPong[1].get()};
    const std::vector<uint8_t> before = compose();
    ASSERT_NE(window->framebuffer->GetTexture(Framebuffer::Color1), nullptr);
    std::vector<uint32_t> names;
    for (Framebuffer* target : targets)
        for (const auto& [location, texture] : target->textures)
            names.push_back(texture.id);
    // Colour 0, depth and the float colour asked for; each ping-pong's colour 0.
    ASSERT_EQ(names.size(), 5u);

    window->isOpen = false;
    compose();
    for (Framebuffer* target : targets)
        EXPECT_FALSE(AnyMade(*target));
    EXPECT_EQ(window->keptImage.framebuffer, nullptr);
    for (uint32_t name : names)
        EXPECT_FALSE(glIsTexture(name)) << "texture " << name << " still there";

    window->isOpen = true;
    EXPECT_TRUE(compose() == before);
    EXPECT_NE(window->framebuffer->FindTexture(Framebuffer::Color0), nullptr);
    EXPECT_NE(window->framebuffer->FindTexture(Framebuffer::Depth), nullptr);
    EXPECT_EQ(window->framebuffer->FindTexture(Framebuffer::Color1), nullptr);
    Texture* late = window->framebuffer->GetTexture(Framebuffer::Color1);
    ASSERT_NE(late, nullptr);
    std::vector<float> texel(3, -1.0f);
    glGetTextureSubImage(late->id, 0, 5, 7, 0, 1, 1, 1, GL_RGB, GL_FLOAT, sizeof(float) * 3, texel.data());
    EXPECT_EQ(texel, std::vector<float>({0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(compose() == before);
}

// Before and after: one room, drawn by a window whose targets are made as
// needed and by one with every attachment made at once, with and without
// effects; the images and the composed screens are equal byte for byte.
TEST_F(WindowTargetTest, DeferredTargetsGiveTheSamePixelsAsTheFullLayout)
{
    BuildRoom();
    for (bool effects : {false, true}) {
        SCOPED_TRACE(effects ? "with effects" : "without effects");
        GameWindow* lazy = MakeWindow("Lazy", kWidth, kHeight, camera);
        GameWindow* full = MakeWindow("Full", kWidth, kHeight, camera);
        MakeEverythingAtOnce(*full);
        for (GameWindow* window : {lazy, full}) {
            window->position = {0.2f, -0.1f};
            window->relativeSize = {0.5f, 0.5f};
            if (effects)
                AttachEffects(*window);
        }
        const auto [fullImage, fullScreen] = Draw(*full);
        const auto [lazyImage, lazyScreen] = Draw(*lazy);
        // Something was drawn at all: the room's colours, not a cleared window.
        size_t opaque = 0;
        for (size_t i = 3; i < fullImage.size(); i += 4)
            opaque += fullImage[i] == 255;
        EXPECT_GT(opaque, fullImage.size() / 4 / 8);
        std::filesystem::create_directories("test-output/windows");
        EXPECT_TRUE(SavePng(std::string("test-output/windows/deferred_targets_") + (effects ? "effects" : "plain") +
                                ".png",
                            lazyImage, kWidth, kHeight));
        EXPECT_TRUE(lazyImage == fullImage);
        EXPECT_TRUE(lazyScreen == fullScreen);
        // Drawn a second time (the targets now exist), still the same.
        EXPECT_TRUE(Draw(*lazy).first == fullImage);
        GameWindowManager::Get().DestroyAllWindows();
    }
}

} // namespace
