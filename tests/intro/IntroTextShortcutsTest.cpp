// The intro looks the same with text drawn the cheap way (glyph quads fitted
// to their bitmaps, shortcuts for pixels wholly outside or inside a glyph) as
// with whole cells sampled in full: the console at its fullest, at the sizes
// of real screens, and a whole intro frame.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "intro/IntroScreen.h"
#include "render/TransformBlock.h"
#include "render/text/TextObject.h"
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

namespace {

// An off-screen colour target of a real screen's size.
class ScreenTarget {
public:
    ScreenTarget(int width, int height) : width(width), height(height)
    {
        glCreateFramebuffers(1, &framebuffer);
        glCreateTextures(GL_TEXTURE_2D, 1, &colour);
        glTextureStorage2D(colour, 1, GL_RGBA8, width, height);
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, colour, 0);
    }
    ~ScreenTarget()
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
    }
    int width, height;
    GLuint framebuffer = 0, colour = 0;
};

class IntroTextShortcutsTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
        clock = std::make_unique<ScriptedInput>(0.0, 0.0);
        screen.SetUp();
        // Played to its heaviest frame: 52 lines, most of them scrambled.
        for (double t = 0.0; t <= 37.5; t += 0.01) {
            clock->now = t;
            screen.intro.RunIntroStep(screen.console);
        }
    }
    void TearDown() override
    {
        SetTextShortcuts(true);
        screen.console.clear();
        clock.reset();
    }

    // The console as the intro screen draws it, on the darkened-desktop tone,
    // into a target of the given size with the intro's projection.
    std::vector<uint8_t> Console(const ScreenTarget& target, bool shortcuts)
    {
        SetTextShortcuts(shortcuts);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(0, 0, target.width, target.height);
        glClearColor(0.06f, 0.07f, 0.09f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const float r = static_cast<float>(target.height) / static_cast<float>(target.width);
        Transforms().model = glm::mat4(1.0f);
        Transforms().view = glm::mat4(1.0f);
        Transforms().projection = glm::ortho(-1.0f / r, 1.0f / r, -1.0f, 1.0f, -100.0f, 100.0f);
        UploadTransforms();
        // As the screen shows it once the console has lifted its newest line into view.
        for (float before = screen.scroll - 1.0f; before != screen.scroll;) {
            before = screen.scroll;
            DrawConsole(screen.console, -0.95f / r, screen.scroll);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        float scroll = screen.scroll;
        DrawConsole(screen.console, -0.95f / r, scroll);
        std::vector<uint8_t> pixels = ReadPixels(target.framebuffer, 0, 0, target.width, target.height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return pixels;
    }

    std::unique_ptr<ScriptedInput> clock;
    IntroScreen screen;
};

int DifferentBytes(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n;
}

int PixelsUnlike(const std::vector<uint8_t>& p, const uint8_t* first)
{
    int n = 0;
    for (size_t i = 0; i + 3 < p.size(); i += 4)
        n += !std::equal(first, first + 4, p.begin() + static_cast<std::ptrdiff_t>(i));
    return n;
}

} // namespace

TEST_F(IntroTextShortcutsTest, ConsoleAtItsFullestIsTheSameOnRealScreenSizes)
{
    ASSERT_GE(screen.console.size(), 50u);
    const struct {
        int width, height;
    } screens[] = {{1920, 1080}, {1280, 720}, {1366, 768}, {2560, 1440}};
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        ScreenTarget target(s.width, s.height);
        const std::vector<uint8_t> reference = Console(target, false);
        const std::vector<uint8_t> cheap = Console(target, true);
        // Text fills much of the screen.
        EXPECT_GT(PixelsUnlike(reference, reference.data()), s.width * s.height / 20);
        EXPECT_EQ(DifferentBytes(reference, cheap), 0);
    }
}

TEST_F(IntroTextShortcutsTest, WholeIntroFrameAtItsFullestIsTheSame)
{
    // A known desktop, a colour ramp, and a cleared target before each frame:
    // the frame then depends on nothing a frame before it left.
    const DesktopScreenshot saved = ShownDesktop();
    DesktopScreenshot ramp = saved;
    for (size_t i = 0; i < ramp.pixels.size(); ++i)
        ramp.pixels[i] = static_cast<uint8_t>(i * 7 / 4 + i / 4096);
    ShowDesktop(ramp);
    auto frame = [&](bool shortcuts) {
        SetTextShortcuts(shortcuts);
        GetMainWindow().BindRenderTarget();
        glClearColor(0.3f, 0.2f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        screen.RunFrame();
        const glm::ivec2 size = GetMainWindow().framebuffer->size;
        return ReadPixels(GetMainWindow().framebuffer->id, 0, 0, size.x, size.y);
    };
    // The console lifts itself by a line per frame until its newest line is in view.
    for (float before = screen.scroll - 1.0f; before != screen.scroll;) {
        before = screen.scroll;
        frame(true);
    }
    const std::vector<uint8_t> reference = frame(false);
    const std::vector<uint8_t> cheap = frame(true);
    EXPECT_EQ(DifferentBytes(reference, cheap), 0);
    // The console is in the frame.
    ConsoleLines lines;
    std::swap(lines, screen.console);
    const std::vector<uint8_t> withoutConsole = frame(true);
    std::swap(lines, screen.console);
    EXPECT_GT(DifferentBytes(reference, withoutConsole), 1000);
    ShowDesktop(saved);
}
