// The window manager: lookup by name, stacking order, hit tests, and the
// per-frame drawing of windows with their frames into the main render target.
#include <GL/glew.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "display/MainWindow.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

class GameWindowManagerTest : public WindowSceneTest {
protected:
    static GameWindowManager& Manager() { return GameWindowManager::Get(); }

    // Windows named by letters, appended in order; `onTop` lists which are on top.
    std::vector<GameWindow*> MakeStack(const std::string& names, const std::string& onTop = "")
    {
        std::vector<GameWindow*> made;
        for (char c : names) {
            made.push_back(MakeWindow(std::string(1, c).c_str(), 8, 8));
            made.back()->isOnTop = onTop.find(c) != std::string::npos;
        }
        return made;
    }
    std::string Order() const
    {
        std::string out;
        for (const GameWindow* w : Manager().windows)
            out += w->name;
        return out;
    }
};

TEST_F(GameWindowManagerTest, FindWindowTakesTheFirstExactName)
{
    auto w = MakeStack("ABA");
    EXPECT_EQ(Manager().FindWindow("A"), w[0]);
    EXPECT_EQ(Manager().FindWindow("B"), w[1]);
    EXPECT_EQ(Manager().FindWindow("a"), nullptr);
    EXPECT_EQ(Manager().FindWindow(""), nullptr);
}

TEST_F(GameWindowManagerTest, BringToFrontKeepsOnTopWindowsInFront)
{
    struct Case {
        const char* stack;
        const char* onTop;
        char raised;
        const char* after;
    } cases[] = {
        {"ABCD", "", 'C', "CABD"},   // plain windows
        {"ABCD", "", 'A', "ABCD"},   // already in front
        {"PQabc", "PQ", 'c', "PQcab"}, // a normal window stops behind the on-top ones
        {"PQabc", "PQ", 'a', "PQabc"}, // already the first normal window
        {"PQabc", "PQ", 'Q', "QPabc"}, // an on-top window goes to index 0
        {"abP", "P", 'P', "Pab"},      // an on-top window behind normal ones
        {"Pab", "P", 'b', "Pba"},      // a normal window never passes an on-top one
        {"PaQ", "PQ", 'Q', "QPa"},
    };
    for (const Case& c : cases) {
        Manager().DestroyAllWindows();
        MakeStack(c.stack, c.onTop);
        Manager().BringToFront(Manager().FindWindow(std::string(1, c.raised)));
        EXPECT_EQ(Order(), c.after) << c.stack << " raising " << c.raised;
    }
    GameWindow stranger("X", {0.5f, 0.5f}, {8, 8});
    Manager().BringToFront(&stranger); // not in the list: nothing happens
    Manager().BringToFront(nullptr);
    EXPECT_EQ(Order(), "QPa");
}

TEST_F(GameWindowManagerTest, FindWindowAtHitsUpperAndRightEdgesAndSkipsClosedWindows)
{
    // Content from -0.5 to 0.5 on both axes (half of a 64 x 64 screen, centred).
    GameWindow* back = Manager().AddWindow(std::make_unique<GameWindow>("Back", glm::vec2(0.5f), glm::ivec2(64, 64)));
    struct Case {
        glm::vec2 cursor;
        bool hit;
    } cases[] = {
        {{0.5f, 0.0f}, true},   // right edge
        {{0.0f, 0.5f}, true},   // upper edge
        {{0.5f, 0.5f}, true},   // upper right corner
        {{-0.5f, 0.0f}, false}, // left edge
        {{0.0f, -0.5f}, false}, // lower edge
        {{0.50001f, 0.0f}, false},
        {{-0.49999f, -0.49999f}, true},
    };
    for (const Case& c : cases) {
        auto hit = Manager().FindWindowAt(c.cursor, false);
        EXPECT_EQ(hit.has_value(), c.hit) << c.cursor.x << "," << c.cursor.y;
    }
    auto local = Manager().FindWindowAt({0.25f, -0.125f}, false);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->window, back);
    EXPECT_EQ(local->local, glm::vec2(0.5f, -0.25f));

    // A window in front takes the hit until it is closed.
    GameWindow* front = Manager().AddWindow(std::make_unique<GameWindow>("Front", glm::vec2(0.25f), glm::ivec2(64, 64)));
    Manager().BringToFront(front);
    EXPECT_EQ(Manager().FindWindowAt({0.0f, 0.0f}, false)->window, front);
    front->isOpen = false;
    EXPECT_EQ(Manager().FindWindowAt({0.0f, 0.0f}, false)->window, back);
    back->isOpen = false;
    EXPECT_FALSE(Manager().FindWindowAt({0.0f, 0.0f}, true));
}

TEST_F(GameWindowManagerTest, TheFrameCountsForHitsOnlyWhenAskedFor)
{
    Manager().AddWindow(std::make_unique<GameWindow>("Framed", glm::vec2(0.5f), glm::ivec2(64, 64)));
    const float c = 0.5f, border = Manager().borderSize;
    const float titleTop = c + (1 - GameWindowManager::topUV) * (c / 2 + border);
    const float leftOuter = -c - GameWindowManager::leftUV * (c / 2 + border);
    EXPECT_FALSE(Manager().FindWindowAt({0.0f, titleTop - 0.001f}, false));
    auto title = Manager().FindWindowAt({0.0f, titleTop - 0.001f}, true);
    ASSERT_TRUE(title);
    EXPECT_GT(title->local.y, 1.0f);
    EXPECT_TRUE(Manager().FindWindowAt({0.0f, titleTop}, true));
    EXPECT_FALSE(Manager().FindWindowAt({0.0f, titleTop + 0.001f}, true));
    EXPECT_TRUE(Manager().FindWindowAt({leftOuter + 0.001f, 0.0f}, true));
    EXPECT_FALSE(Manager().FindWindowAt({leftOuter, 0.0f}, true));
}

TEST_F(GameWindowManagerTest, AFollowingCameraKeepsTheWorldFixedAgainstTheDesktop)
{
    SetScreenSizeOverride({1600, 900});
    CameraComponent* camera = MakeCamera({0, 0, 0}, 3.0f);
    GameWindow* window = Manager().AddWindow(std::make_unique<GameWindow>("Follow", glm::vec2(0.5f)));
    window->SetCamera(camera);
    window->cameraFollowsWindow = true;
    window->position = {0.25f, -0.5f};
    Manager().RenderWindowContent(*window);
    // d / relativeSize.y = 6 world units per normalised unit upwards, 6 / f across.
    const glm::vec3 at = camera->entity->transform.WorldPosition();
    EXPECT_NEAR(at.x, 0.25f * 6.0f * 16 / 9, 1e-4f);
    EXPECT_NEAR(at.y, -3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(at.z, 1.0f);

    window->cameraFollowsWindow = false;
    window->position = {0.0f, 0.0f};
    Manager().RenderWindowContent(*window);
    EXPECT_NEAR(camera->entity->transform.WorldPosition().y, -3.0f, 1e-5f);
}

// The main window (320 x 240) with a flat "desktop", one window drawn over it.
class WindowDrawingTest : public GameWindowManagerTest {
protected:
    static constexpr Rgba kDesktop{40, 100, 160, 255};

    void DrawFrame()
    {
        GetMainWindow().BindRenderTarget();
        glClearColor(kDesktop.r / 255.0f, kDesktop.g / 255.0f, kDesktop.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Manager().DrawWindows();
    }
    static Rgba Main(int x, int y) { return ReadPixel(GetMainWindow().framebuffer->id, x, y); }

    // The frame picture's texel at texture coordinates (u, v), v = 0 at the bottom.
    static Rgba DecorTexel(float u, float v)
    {
        static std::vector<uint8_t> pixels;
        static int w = 0, h = 0;
        if (pixels.empty()) {
            int channels = 0;
            stbi_set_flip_vertically_on_load(true);
            uint8_t* data = stbi_load("Assets/WindowDecor_v2.png", &w, &h, &channels, 4);
            EXPECT_NE(data, nullptr);
            if (!data)
                return {};
            pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
            stbi_image_free(data);
        }
        const int x = std::min(w - 1, static_cast<int>(u * w)), y = std::min(h - 1, static_cast<int>(v * h));
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(WindowDrawingTest, AWindowIsDrawnWithItsFrameWherePositionAndSizeSay)
{
    // Half the screen (160 x 120 pixels), its centre at normalised (0.25, -0.25):
    // content pixels x 120..279, y 30..149 (from the bottom).
    CameraComponent* camera = MakeCamera({0, 0, 1}, 1.0f);
    MakeSprite(SolidTexture(8, 8, {255, 0, 0, 255}), {0, 0, 0}, 2.0f); // 4 x 4 units: fills the view
    GameWindow* window = Manager().AddWindow(std::make_unique<GameWindow>("Shown", glm::vec2(0.5f)));
    window->SetCamera(camera);
    window->position = {0.25f, -0.25f};
    DrawFrame();

    const Rgba red{255, 0, 0, 255};
    for (auto [x, y] : {std::pair{121, 31}, {278, 31}, {121, 148}, {278, 148}, {200, 90}})
        EXPECT_EQ(Main(x, y), red) << x << "," << y;

    // Title band above the content: (1 - topUV) x (0.25 + 0.86) of the half
    // height, 120 px: 10.4 pixels. Its middle shows the band's middle texel.
    const float band = (1 - GameWindowManager::topUV) * (0.25f + 0.86f) * 120;
    const int middleRow = 150 + static_cast<int>(band / 2);
    const Rgba title = Main(200, middleRow);
    const float v = GameWindowManager::topUV + (middleRow + 0.5f - 150) / band * (1 - GameWindowManager::topUV);
    const float u = GameWindowManager::leftUV +
                    ((200.5f / 160 - 1) + 0.25f) / 1.0f * (GameWindowManager::rightUV - GameWindowManager::leftUV);
    EXPECT_LE(ColourDistance(title, DecorTexel(u, v)), 12) << title;
    EXPECT_GT(ColourDistance(title, kDesktop), 60) << title;
    // Beyond the frame the desktop is untouched; left and below the window too.
    EXPECT_EQ(Main(200, 150 + static_cast<int>(band) + 2), kDesktop);
    EXPECT_EQ(Main(100, 90), kDesktop);
    EXPECT_EQ(Main(200, 20), kDesktop);

    // Closed: neither content nor frame.
    window->isOpen = false;
    DrawFrame();
    EXPECT_EQ(Main(200, 90), kDesktop);
    EXPECT_EQ(Main(200, middleRow), kDesktop);
}

TEST_F(WindowDrawingTest, WindowsAreDrawnBackToFrontAndEmptyContentIsOpaque)
{
    // Two windows over the same place: the front one (index 0) covers the back one.
    CameraComponent* camera = MakeCamera({0, 0, 1}, 1.0f);
    MakeSprite(SolidTexture(8, 8, {0, 255, 0, 255}), {0, 0, 0}, 2.0f);
    GameWindow* back = Manager().AddWindow(std::make_unique<GameWindow>("Back", glm::vec2(0.5f)));
    back->SetCamera(camera);
    GameWindow* front = Manager().AddWindow(std::make_unique<GameWindow>("Front", glm::vec2(0.25f)));
    Manager().BringToFront(front);
    DrawFrame();
    EXPECT_EQ(Main(160, 120), (Rgba{0, 0, 0, 255})); // the camera-less front window: dark
    EXPECT_EQ(Main(160 + 60, 120), (Rgba{0, 255, 0, 255}));

    Manager().BringToFront(back);
    DrawFrame();
    EXPECT_EQ(Main(160, 120), (Rgba{0, 255, 0, 255}));
}

} // namespace
