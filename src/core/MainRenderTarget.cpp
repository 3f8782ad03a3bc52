/*
 * Sets up and uses two framebuffers: the main window's off-screen target, which the frame draws
 * into, and a read framebuffer over the desktop screenshot texture. Each frame,
 * CopyDesktopToMainTarget blits the screenshot into the main target as the background.
 * PresentMainRenderTarget then blits the finished target into the back buffer. MakeDesktopTexture
 * uploads desktopScreenshot as it stands at the moment of the call.
 */
#include "core/MainRenderTarget.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "core/MainWindow.h"
#include "render/Framebuffer.h"

Texture* desktopTexture = nullptr;

namespace {
GLuint desktopTextureId = 0;
GLuint desktopReadFramebuffer = 0;
} // namespace

// The target is sized from the framebuffer size, which is in pixels and can differ from the window
// size; window.framebuffer owns the object, and window.source is a plain pointer to the same one.
void CreateMainRenderTarget(MainWindow& window)
{
    int w = 0, h = 0;
    glfwGetFramebufferSize(window.window, &w, &h);
    auto fb = std::make_unique<Framebuffer>();
    fb->width = w;
    fb->height = h;
    glCreateFramebuffers(1, &fb->id);
    glCreateTextures(GL_TEXTURE_2D, 1, &fb->colour0);
    glTextureStorage2D(fb->colour0, 1, GL_RGBA8, w, h);
    glNamedFramebufferTexture(fb->id, GL_COLOR_ATTACHMENT0, fb->colour0, 0);
    glCreateTextures(GL_TEXTURE_2D, 1, &fb->depth);
    glTextureStorage2D(fb->depth, 1, GL_DEPTH_COMPONENT24, w, h);
    glNamedFramebufferTexture(fb->id, GL_DEPTH_ATTACHMENT, fb->depth, 0);
    window.source = fb.get();
    window.framebuffer = std::move(fb);
}

void MakeDesktopTexture()
{
    glCreateTextures(GL_TEXTURE_2D, 1, &desktopTextureId);
    UpdateDesktopTexture();
    glCreateFramebuffers(1, &desktopReadFramebuffer);
    glNamedFramebufferTexture(desktopReadFramebuffer, GL_COLOR_ATTACHMENT0, desktopTextureId, 0);
}

void UpdateDesktopTexture()
{
    glBindTexture(GL_TEXTURE_2D, desktopTextureId);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Unpack alignment 1 reads the pixel rows tightly packed, and each call re-specifies the
    // texture at the screenshot's current size.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, desktopScreenshot.width, desktopScreenshot.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, desktopScreenshot.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CreateSharedGpuResources() {}

void CopyDesktopToMainTarget()
{
    MainWindow& window = GetMainWindow();
    window.BindRenderTarget();
    // The copy is pixel for pixel from the origin at the screenshot's size, with no scaling to fit
    // the target.
    glBlitNamedFramebuffer(desktopReadFramebuffer, window.framebuffer->id, 0, 0, desktopScreenshot.width,
                           desktopScreenshot.height, 0, 0, desktopScreenshot.width, desktopScreenshot.height,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void UploadFrameBlock() {}

void PresentMainRenderTarget()
{
    MainWindow& window = GetMainWindow();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    // The whole target goes to the window's back buffer at the same size; EndFrame's swap then
    // shows it.
    glBlitNamedFramebuffer(window.framebuffer->id, 0, 0, 0, window.framebuffer->width, window.framebuffer->height,
                           0, 0, window.framebuffer->width, window.framebuffer->height, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
}
