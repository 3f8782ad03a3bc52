#include "GlContext.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "app/Application.h"
#include "app/Engine.h"
#include "base/Log.h"
#include "display/FramePacer.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "render/Texture.h"

void EnsureEngineContext()
{
    // Test binaries make their own (TestMain.cpp); benchmarks get one for the whole run.
    if (HasContext())
        return;
    static Engine engine;
    static ContextScope scope(engine.GetContext());
}

bool EnsureGlContext()
{
    static int state = 0; // 0 untried, 1 ready, 2 no display
    if (state == 0) {
        EnsureEngineContext();
        state = 2;
        MainWindowSettings& settings = GetMainWindowSettings();
        settings.visible = false;
        settings.width = kTestWindowWidth;
        settings.height = kTestWindowHeight;
        // The real start-up, without the log file, the intro and the scene.
        StartupOptions options;
        options.openLog = false;
        options.runIntro = false;
        options.loadScene = false;
        if (StartUp(options)) {
            state = 1;
            // Tests run thousands of frames; pacing tests choose the display's pace themselves.
            SetFrameRateChoice(FrameRateChoice::Unlimited);
        }
    }
    // The window outlives the engines; each test's engine gets its own part
    // of start-up (a test that wants the capture output has started it).
    if (state == 1)
        StartEngineParts();
    return state == 1;
}

void GlTest::SetUp()
{
    if (!EnsureGlContext())
        GTEST_SKIP() << "no display for an OpenGL context";
    // A test that quit the loop (F2) leaves the flag set: every test starts with the window open.
    glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
}

std::ostream& operator<<(std::ostream& os, const Rgba& c)
{
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

std::vector<uint8_t> ReadPixels(unsigned framebuffer, int x, int y, int w, int h)
{
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

Rgba ReadPixel(unsigned framebuffer, int x, int y)
{
    std::vector<uint8_t> p = ReadPixels(framebuffer, x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h)
{
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

int ColourDistance(const Rgba& a, const Rgba& b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
}

DesktopScreenshot ShownDesktop()
{
    DesktopScreenshot shown = GetDesktopScreenshot();
    const Texture* texture = DesktopTexture();
    if (!texture || !texture->IsComplete())
        return shown;
    shown.pixels.assign(static_cast<size_t>(texture->size.x) * texture->size.y * 4, 0);
    glGetTextureImage(texture->id, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(shown.pixels.size()),
                      shown.pixels.data());
    return shown;
}

void ShowDesktop(const DesktopScreenshot& picture)
{
    GetDesktopScreenshot() = picture;
    UpdateDesktopTexture();
}
