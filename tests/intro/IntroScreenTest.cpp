// The intro screen drawn for real: splash pictures, one whole frame over a
// known desktop, and the ways the screen ends (Space, F2).
#include <filesystem>
#include <fstream>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "intro/IntroScreen.h"
#include "intro/LoadScene.h"
#include "render/Texture.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

namespace {

// Every drawn pixel is found by how far it differs from this clear colour.
const Rgba kMagenta{255, 0, 255, 255};

class IntroScreenTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // A close request left by another test would otherwise be seen by the screen and the main
        // loop.
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    }
    void TearDown() override
    {
        // Some tests may end without a main window, so the reset is guarded.
        if (MainWindowExists())
            glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    }

    static unsigned MainTarget() { return GetMainWindow().framebuffer->id; }
    static glm::ivec2 TargetSize() { return GetMainWindow().framebuffer->size; }

    // Projection units to main-target pixels.
    static glm::vec2 ToPixels(const IntroScreen& screen, glm::vec2 p)
    {
        const glm::vec2 size(TargetSize());
        // Only x is multiplied by screen.r before [-1, 1] is mapped onto pixels; for example, p =
        // (0, 0) lands at the target's centre.
        return {(p.x * screen.r + 1.0f) * 0.5f * size.x, (p.y + 1.0f) * 0.5f * size.y};
    }

    static void ClearMainTarget(Rgba colour)
    {
        GetMainWindow().BindRenderTarget();
        // Channels go from 0–255 to 0–1, and depth is cleared too so nothing earlier hides the
        // frame.
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

// Columns and rows of the target where something other than the clear colour was drawn.
struct Extent {
    int columns = 0;
    int rows = 0;
};
// This counts columns and rows that hold any pixel more than 8 away from the clear colour; for one
// solid rectangle they equal its width and height in pixels.
Extent DrawnExtent(const std::vector<uint8_t>& pixels, int w, int h, Rgba clear)
{
    Extent e;
    std::vector<bool> column(w, false), row(h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels are four bytes, RGBA, stored row after row.
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            if (ColourDistance({p[0], p[1], p[2], p[3]}, clear) > 8)
                column[x] = row[y] = true;
        }
    e.columns = static_cast<int>(std::count(column.begin(), column.end(), true));
    e.rows = static_cast<int>(std::count(row.begin(), row.end(), true));
    return e;
}

TEST_F(IntroScreenTest, SplashPicturesShowFromThreeToFifteenSecondsCentredOneUnitWide)
{
    ScriptedInput clock(0.0, 0.0);
    IntroScreen screen;
    screen.SetUp();
    const glm::ivec2 size = TargetSize();
    auto frameAt = [&](double t) {
        clock.now = t;
        // Clearing to magenta before each step means the extent measures only what that step drew.
        ClearMainTarget(kMagenta);
        screen.intro.RunIntroStep(screen.console);
        return DrawnExtent(ReadPixels(MainTarget(), 0, 0, size.x, size.y), size.x, size.y, kMagenta);
    };
    // At 2.95 s the lead-in, which ends at 3 s, is still running.
    for (double t : {0.0, 1.0, 2.95})
        EXPECT_EQ(frameAt(t).columns, 0) << "nothing during the lead-in, t=" << t;
    frameAt(3.0); // the lead-in ends, splash 1 starts
    const Extent first = frameAt(3.05);
    // Splash 1 is 512 x 192: "scale" (0.5, 0.1875) is its half-size.
    const glm::vec2 drawn = ToPixels(screen, {0.5f, 0.1875f}) - ToPixels(screen, {-0.5f, -0.1875f});
    // Two pixels of slack absorb rounding at the picture's edges.
    EXPECT_NEAR(first.columns, drawn.x, 2.0);
    EXPECT_NEAR(first.rows, drawn.y, 2.0);
    EXPECT_NE(ReadPixel(MainTarget(), size.x / 2, size.y / 2), kMagenta);

    // Frames of 0.05 s: every one draws a splash until the third ends.
    double t = 3.05;
    // Indices 1 to 3 are the splash steps; the loop runs until step index 4 is current.
    while (screen.intro.current <= 3) {
        t += 0.05;
        const Extent e = frameAt(t);
        // The frame that leaves the splashes may draw none, so it is not checked.
        if (screen.intro.current <= 3)
            EXPECT_GT(e.columns, 0) << "a splash at t=" << t;
        // This bounds the loop if the splashes never end.
        ASSERT_LT(t, 16.0);
    }
    // The three splashes cover 3 s to 15 s; 0.05 s frames overshoot by at most a few frames.
    EXPECT_GE(t, 15.0);
    EXPECT_LT(t, 15.2);
    EXPECT_EQ(screen.console.size(), 1u) << "the first line follows the last splash";
    EXPECT_EQ(frameAt(t + 0.05).columns, 0) << "no splash once the console runs";
}

TEST_F(IntroScreenTest, FrameShowsTheDarkenedDesktopConsoleThrobberAndHint)
{
    // A known light-grey desktop.
    const DesktopScreenshot saved = ShownDesktop();
    DesktopScreenshot grey = saved;
    // Every byte, alpha included, becomes 200.
    grey.pixels.assign(grey.pixels.size(), 200);
    ShowDesktop(grey);

    ScriptedInput clock(1.0 / 60.0, 0.0);
    IntroScreen screen;
    screen.SetUp();
    // Two lines printed (steps 5 and 6), no splash.
    for (double t = 0.0; t < 16.2; t += 0.05) {
        clock.now = t;
        screen.intro.RunIntroStep(screen.console);
    }
    ASSERT_EQ(screen.console.size(), 2u);
    // One full frame: desktop, darkening, console, throbber and hint.
    screen.RunFrame();
    EXPECT_FALSE(screen.skip);
    EXPECT_FALSE(screen.finished);

    const glm::ivec2 size = TargetSize();
    const std::vector<uint8_t> pixels = ReadPixels(MainTarget(), 0, 0, size.x, size.y);
    std::filesystem::create_directories("test-output/intro");
    // The frame is saved for inspection only; nothing reads it back.
    SavePng("test-output/intro/frame.png", pixels, size.x, size.y);
    auto at = [&](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * size.x + x) * 4];
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    // Counts pixels with red and green above 150 in a rectangle given in projection units; the 30
    // % desktop (about 60) never counts.
    auto brightIn = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 a = ToPixels(screen, from), b = ToPixels(screen, to);
        int count = 0;
        for (int y = std::max(0, int(a.y)); y < std::min(size.y, int(b.y)); ++y)
            for (int x = std::max(0, int(a.x)); x < std::min(size.x, int(b.x)); ++x)
                count += at(x, y).r > 150 && at(x, y).g > 150;
        return count;
    };

    // Counts pixels with blue above 150; this is used to find the throbber.
    auto blueIn = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 a = ToPixels(screen, from), b = ToPixels(screen, to);
        int count = 0;
        for (int y = std::max(0, int(a.y)); y < std::min(size.y, int(b.y)); ++y)
            for (int x = std::max(0, int(a.x)); x < std::min(size.x, int(b.x)); ++x)
                count += at(x, y).b > 150;
        return count;
    };

    // The desktop at 30 % in the middle, darker towards the corners.
    const Rgba middle = at(size.x / 2, size.y / 2);
    // 200 × 0.3 = 60, within 3.
    EXPECT_NEAR(middle.r, 60, 3);
    // The darkening keeps grey grey, with red equal to blue.
    EXPECT_EQ(middle.r, middle.b);
    EXPECT_LT(at(1, 1).r, middle.r);
    // The two console lines at the top left, from x = -0.95 / r, y = 0.9.
    const float left = -0.95f / screen.r;
    // The box starts at the console's left edge and covers the band from y = 0.7 to 0.97, where
    // the two lines below 0.9 are drawn.
    EXPECT_GT(brightIn({left, 0.7f}, {left + 1.0f, 0.97f}), 20);
    EXPECT_EQ(brightIn({left, -0.5f}, {left + 1.0f, 0.5f}), 0) << "nothing below the two lines";
    // The hint ends at 0.95 a - 0.05 on the line y = -0.855.
    const float hintEnd = 0.95f * screen.a - 0.05f;
    EXPECT_GT(brightIn({hintEnd - 1.0f, -0.9f}, {hintEnd, -0.7f}), 40);
    // A thin strip just right of the hint's end must be dark if the hint is right-aligned.
    EXPECT_EQ(brightIn({hintEnd + 0.002f, -0.8f}, {hintEnd + 0.02f, -0.7f}), 0) << "right-aligned: nothing past its end";
    // The throbber, 0.1 units across, at (0.95 a, -0.9), right of the hint.
    const glm::vec2 throbber(0.95f * screen.a, -0.9f);
    // This box around the throbber's centre must hold at least a few blue pixels.
    EXPECT_GT(blueIn(throbber + glm::vec2(-0.04f, -0.05f), throbber + glm::vec2(0.05f, 0.05f)), 3);

    ShowDesktop(saved);
}

// The intro and scene load of start-up against a scene file of the test's own.
class IntroThenSceneTest : public IntroScreenTest {
protected:
    void SetUp() override
    {
        IntroScreenTest::SetUp();
        // The real scene path is saved so TearDown can put it back.
        savedPath = CurrentScene().sceneFilePath;
        CurrentScene().sceneFilePath = "test-output/intro/scene.json";
        std::filesystem::create_directories("test-output/intro");
    }
    void TearDown() override
    {
        // Entities loaded by the test are removed before the path is restored.
        ClearScene();
        CurrentScene().sceneFilePath = savedPath;
        IntroScreenTest::TearDown();
    }
    // Truncating means each test reads only what it wrote.
    void WriteScene(const std::string& text) { std::ofstream(CurrentScene().sceneFilePath, std::ios::trunc) << text; }
    std::string savedPath;
};

TEST_F(IntroThenSceneTest, SpaceHeldFromTheFirstFrameEndsTheIntroAfterOneFrameThenTheSceneLoads)
{
    WriteScene(R"({"SceneName": "IntroTest", "Entities": [{"ReferenceID": 7, "EntityName": "LoadedAfterIntro"}]})");
    ScriptedInput input(1.0 / 60.0);
    input.KeyDown(GLFW_KEY_SPACE);
    LogCapture log;
    // The intro only plays here; the scene is loaded by the separate LoadScene call below.
    RunIntroScreen();
    EXPECT_EQ(input.frame, 1);
    EXPECT_EQ(FindEntity("LoadedAfterIntro"), nullptr) << "nothing is loaded while the intro plays";
    EXPECT_TRUE(LoadScene());
    EXPECT_NE(FindEntity("LoadedAfterIntro"), nullptr);
    // Exactly one "Done" line is logged, at log level.
    EXPECT_EQ(log.Count("Done Loading. Waiting on intro thread", LOG_LEVEL_LOG), 1);
    input.KeyUp(GLFW_KEY_SPACE);
}

TEST_F(IntroThenSceneTest, MalformedSceneGetsOneErrorLineAndNoDoneLine)
{
    // The doubled comma makes the JSON invalid.
    WriteScene(R"({"Entities": [ {"ReferenceID": 7,, } ]})");
    LogCapture log;
    EXPECT_FALSE(LoadScene());
    // The failure yields only one line, an error that names the file.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_ERROR);
    EXPECT_NE(log.Lines()[0].message.find("test-output/intro/scene.json"), std::string::npos);
    // A failed load leaves the scene without root entities.
    EXPECT_TRUE(CurrentScene().rootEntities.empty());
}

TEST_F(IntroScreenTest, F2DuringTheIntroClosesTheGameAtTheMainLoopsFirstTest)
{
    ScriptedInput input(1.0 / 60.0);
    input.KeyDown(GLFW_KEY_F2);
    // Space arrives during the third frame's event polling; the fourth frame sees it.
    input.At(2, [&input] { input.KeyDown(GLFW_KEY_SPACE); });
    RunIntroScreen();
    EXPECT_EQ(input.frame, 4) << "F2 does not stop the intro";
    // F2 sets the window's close request while the intro keeps running.
    EXPECT_TRUE(glfwWindowShouldClose(GetMainWindow().window));
    // The main loop's RunFrame sees the close request and returns false at once.
    EXPECT_FALSE(RunFrame()) << "the main loop's first test ends the game";
    input.KeyUp(GLFW_KEY_SPACE);
    input.KeyUp(GLFW_KEY_F2);
}

} // namespace
