#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "base/RepeatedLines.h"
#include "display/DesktopCapture.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "platform/WindowLibrary.h"
#include "render/Texture.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
// X11 last: its macros (None, Bool, Status) collide with the test framework's names.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

namespace {

// Paints the captured corner of the root window: the top half one colour, the
// bottom half another.
void PaintRoot(unsigned long top, unsigned long bottom)
{
    Display* display = glfwGetX11Display();
    Window root = DefaultRootWindow(display);
    GC gc = XCreateGC(display, root, 0, nullptr);
    XSetForeground(display, gc, top);
    XFillRectangle(display, root, gc, 0, 0, kTestWindowWidth, kTestWindowHeight / 2);
    XSetForeground(display, gc, bottom);
    XFillRectangle(display, root, gc, 0, kTestWindowHeight / 2, kTestWindowWidth, kTestWindowHeight / 2);
    XFreeGC(display, gc);
    XSync(display, False);
}

// A wallpaper colour the server repaints whenever a window above it goes away.
void SetRootBackground(unsigned long colour)
{
    Display* display = glfwGetX11Display();
    Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, colour);
    XClearWindow(display, root);
    XSync(display, False);
}

const uint8_t* PixelAt(const DesktopScreenshot& shot, int x, int yFromBottom)
{
    return &shot.pixels[(static_cast<size_t>(yFromBottom) * shot.width + x) * 4];
}

class DesktopCaptureTest : public GlTest {};

} // namespace

TEST(DebugMessages, SeverityDecidesTheLevel)
{
    struct Case {
        unsigned severity;
        int level; // -1: nothing written
    };
    const Case cases[] = {
        {GL_DEBUG_SEVERITY_NOTIFICATION, -1},
        {GL_DEBUG_SEVERITY_LOW, LOG_LEVEL_WARNING},
        {GL_DEBUG_SEVERITY_MEDIUM, LOG_LEVEL_WARNING},
        {GL_DEBUG_SEVERITY_HIGH, LOG_LEVEL_ERROR},
    };
    for (const Case& c : cases) {
        // The same message again would only be counted: each case starts afresh.
        FlushRepeatingLines();
        LogCapture capture;
        OnGlDebugMessage(GL_DEBUG_SOURCE_API, GL_DEBUG_TYPE_ERROR, 1282, c.severity, -1, "bad call", nullptr);
        if (c.level < 0) {
            EXPECT_TRUE(capture.Lines().empty()) << std::hex << c.severity;
        } else {
            ASSERT_EQ(capture.Lines().size(), 1u) << std::hex << c.severity;
            EXPECT_EQ(capture.Lines()[0].level, c.level);
            EXPECT_EQ(capture.Lines()[0].message, " [OPENGL][33350][33356][1282]bad call");
        }
    }
}

TEST(GlfwErrors, AreLoggedAsErrorsWithALineFeed)
{
    LogCapture capture;
    OnGlfwError(65544, "X11: something");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, LOG_LEVEL_ERROR);
    EXPECT_EQ(capture.Lines()[0].message, "[GLFW] > X11: something\n");
}

TEST(DesktopPixels, BgrxTopDownBecomesRgbaBottomUpWithAlphaOne)
{
    // 2x2 with a padded stride: top row red, green; bottom row blue, white.
    const uint8_t src[] = {
        0, 0, 255, 9, 0, 255, 0, 9, 7, 7, 7, 7,
        255, 0, 0, 9, 255, 255, 255, 9, 7, 7, 7, 7,
    };
    std::vector<uint8_t> out;
    ConvertBgrxTopDownToRgbaBottomUp(src, 2, 2, 12, out);
    const std::vector<uint8_t> expected = {
        0, 0, 255, 1, 255, 255, 255, 1, // bottom row first
        255, 0, 0, 1, 0, 255, 0, 1,
    };
    EXPECT_EQ(out, expected);
}

TEST_F(DesktopCaptureTest, CapturesTheRootPictureBottomUp)
{
    PaintRoot(0xC03020, 0x2040E0); // top reddish, bottom bluish
    CaptureDesktop();
    const DesktopScreenshot& shot = GetDesktopScreenshot();
    ASSERT_EQ(shot.width, kTestWindowWidth);
    ASSERT_EQ(shot.height, kTestWindowHeight);
    ASSERT_EQ(shot.pixels.size(), static_cast<size_t>(shot.width) * shot.height * 4);
    const uint8_t* bottom = PixelAt(shot, 5, 0);
    const uint8_t* top = PixelAt(shot, 5, shot.height - 1);
    EXPECT_EQ((std::vector<int>{bottom[0], bottom[1], bottom[2], bottom[3]}), (std::vector<int>{0x20, 0x40, 0xE0, 1}));
    EXPECT_EQ((std::vector<int>{top[0], top[1], top[2], top[3]}), (std::vector<int>{0xC0, 0x30, 0x20, 1}));
    for (size_t i = 3; i < shot.pixels.size(); i += 4)
        ASSERT_EQ(shot.pixels[i], 1) << "pixel " << i / 4;
}

TEST_F(DesktopCaptureTest, RefocusScreenshotLeavesTheGameOut)
{
    GLFWwindow* window = GetMainWindow().window;
    SetRootBackground(0x336699);
    glfwShowWindow(window);
    // Mapping the window may bring a real focus event; let it arrive and let
    // its ignore window pass, so the call below is the one under test.
    glfwPollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    glfwPollEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // Fill the mapped game window with magenta so it would show in a capture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glfwSwapBuffers(window);
    glFinish();
    XSync(glfwGetX11Display(), False);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));

    // The naive capture sees the game: that is what the refocus must avoid.
    CaptureResult naive = CaptureScreen(0, 0, kTestWindowWidth, kTestWindowHeight);
    const uint8_t* n = &naive.pixels[(100 * kTestWindowWidth + 100) * 4];
    EXPECT_EQ((std::vector<int>{n[0], n[1], n[2]}), (std::vector<int>{255, 0, 255})) << "the window was not mapped";

    LogCapture capture;
    OnWindowFocus(window, GLFW_TRUE);
    EXPECT_EQ(capture.Count("Window Refocused, Screenshot Taken", LOG_LEVEL_LOG), 1);
    // On the texture: the screenshot lets go of its pixels once they are uploaded.
    const DesktopScreenshot shown = ShownDesktop();
    const uint8_t* p = PixelAt(shown, 100, 100);
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{0x33, 0x66, 0x99, 1}));
    EXPECT_TRUE(glfwGetWindowAttrib(window, GLFW_VISIBLE)) << "the window must be mapped again";

    // Focus lost writes nothing; the focus our own re-mapping causes is ignored.
    capture.Clear();
    OnWindowFocus(window, GLFW_FALSE);
    OnWindowFocus(window, GLFW_TRUE);
    EXPECT_TRUE(capture.Lines().empty());
    glfwHideWindow(window);
    glfwPollEvents();
}

TEST_F(DesktopCaptureTest, RefocusKeepsThePlayersDesktopWhenNoneCanBeReadAgain)
{
    GLFWwindow* window = GetMainWindow().window;
    // Any focus our own re-mapping in an earlier test caused is ignored until now.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    PaintRoot(0x405060, 0x405060);
    CaptureDesktop();
    ASSERT_EQ(GetDesktopScreenshot().source, DesktopSource::X11Root);
    const std::vector<uint8_t> before = GetDesktopScreenshot().pixels;

    // The root turns black (as under a compositor) and no portal answers.
    PaintRoot(0, 0);
    const char* oldBus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string keptBus = oldBus ? oldBus : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent-gloom-bus", 1);
    LogCapture capture;
    OnWindowFocus(window, GLFW_TRUE);
    EXPECT_EQ(capture.Count("Kept the previous picture of the desktop: none could be read this time", LOG_LEVEL_LOG), 1);
    EXPECT_TRUE(GetDesktopScreenshot().pixels == before) << "the refocus replaced the player's desktop";
    EXPECT_EQ(GetDesktopScreenshot().source, DesktopSource::X11Root);

    // The options' switch: the drawn desktop at once, on the texture too.
    SetDesktopChoice(DesktopChoice::Drawn);
    EXPECT_EQ(GetDesktopScreenshot().source, DesktopSource::Drawn);
    ASSERT_NE(DesktopTexture(), nullptr);
    uint8_t bottom[4] = {};
    glGetTextureSubImage(DesktopTexture()->id, 0, kTestWindowWidth / 2, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                         sizeof bottom, bottom);
    EXPECT_EQ((std::vector<int>{bottom[0], bottom[1], bottom[2]}), (std::vector<int>{4, 6, 14}))
        << "the taskbar's bottom line is not on the texture";

    // And back to the player's desktop.
    PaintRoot(0x405060, 0x405060);
    SetDesktopChoice(DesktopChoice::Capture);
    EXPECT_EQ(GetDesktopScreenshot().source, DesktopSource::X11Root);
    EXPECT_TRUE(ShownDesktop().pixels == before);
    if (oldBus)
        setenv("DBUS_SESSION_BUS_ADDRESS", keptBus.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}
