// What an engine owns and what it shares: the game windows, the screen-size
// override and the render choices end with their engine; the display (main
// window, GL context) and the GPU resources made with it are shared by a
// test binary's engines and outlive each of them.
#include <memory>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "app/Engine.h"
#include "display/GameDisplay.h"
#include "display/MainWindow.h"
#include "render/FileOpenRetry.h"
#include "render/GpuResources.h"
#include "resources/ResourceCache.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureResource.h"
#include "render/text/TextObject.h"
#include "support/GlContext.h"
#include "support/TestContext.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// An engine sharing the running test's display, current for its lifetime.
struct SharingEngine {
    Engine engine{TestEngine()};
    ContextScope scope{engine.GetContext()};
};

// Says when it is deleted.
class WatchedWindow : public GameWindow {
public:
    explicit WatchedWindow(bool& ended) : GameWindow("Watched", {0.25f, 0.25f}, {64, 64}), ended(ended) {}
    ~WatchedWindow() override { ended = true; }

private:
    bool& ended;
};

using EngineOwnershipTest = GlTest;

TEST_F(EngineOwnershipTest, AnEnginesWindowsAndChoicesEndWithIt)
{
    const glm::ivec2 realScreen = MainScreenSize();
    bool ended = false;
    {
        SharingEngine first;
        GameWindowManager::Get().AddWindow(std::make_unique<WatchedWindow>(ended));
        SetScreenSizeOverride({800, 600});
        SetTextShortcuts(false);
        FileOpenGiveUpSeconds() = 0.1;
        ASSERT_NE(GameWindowManager::Get().FindWindow("Watched"), nullptr);
        EXPECT_EQ(MainScreenSize(), glm::ivec2(800, 600));
    }
    // No scene clear ran: the engine's end itself deleted the window it held.
    EXPECT_TRUE(ended);

    SharingEngine second;
    EXPECT_TRUE(GameWindowManager::Get().windows.empty());
    EXPECT_EQ(GameWindowManager::Get().FindWindow("Watched"), nullptr);
    EXPECT_EQ(MainScreenSize(), realScreen);
    EXPECT_TRUE(TextShortcuts());
    EXPECT_DOUBLE_EQ(FileOpenGiveUpSeconds(), 2.0);
}

TEST_F(EngineOwnershipTest, GpuResourcesOutliveTheEngineThatLoadedThem)
{
    TextureResource* loaded = nullptr;
    Shader* program = nullptr;
    GpuResources* firstGpu = nullptr;
    MainWindow* firstWindow = nullptr;
    {
        SharingEngine first;
        firstGpu = &Gpu();
        firstWindow = &GetMainWindow();
        ASSERT_TRUE(GetResource("Close.png", loaded));
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->texture, nullptr);
        program = GetShader({{GL_VERTEX_SHADER, "WindowShader.vert"}, {GL_FRAGMENT_SHADER, "WindowShader.frag"}});
        ASSERT_TRUE(program->linked);
    }

    SharingEngine second;
    EXPECT_EQ(&Gpu(), firstGpu);
    // The same main window: no second GL context was made.
    ASSERT_TRUE(MainWindowExists());
    EXPECT_EQ(&GetMainWindow(), firstWindow);
    TextureResource* again = nullptr;
    ASSERT_TRUE(GetResource("Close.png", again));
    EXPECT_EQ(again, loaded);
    EXPECT_TRUE(glIsTexture(again->texture->id));
    EXPECT_EQ(GetShader({{GL_VERTEX_SHADER, "WindowShader.vert"}, {GL_FRAGMENT_SHADER, "WindowShader.frag"}}),
              program);
    EXPECT_TRUE(glIsProgram(program->program));
}

TEST_F(EngineOwnershipTest, AnEngineOfItsOwnHasItsOwnDisplay)
{
    GameDisplay* shared = Ctx().display;
    Engine own;
    ContextScope scope(own.GetContext());
    EXPECT_NE(Ctx().display, shared);
    EXPECT_EQ(Ctx().gpu, &Ctx().display->gpu);
    // Nothing made yet: no main window, nothing loaded, nothing compiled.
    EXPECT_FALSE(MainWindowExists());
    EXPECT_TRUE(ResourceCache().empty());
    EXPECT_TRUE(ShaderCache().empty());
}

} // namespace
