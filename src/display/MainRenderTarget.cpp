#include "display/MainRenderTarget.h"

#include <cstring>
#include <memory>

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "platform/Backend.h"
#include "display/GameDisplay.h"
#include "display/MainWindow.h"
#include "render/DrawSignature.h"
#include "render/Framebuffer.h"
#include "render/PostProcess.h"
#include "resources/ResourceCache.h"
#include "render/SharedQuad.h"
#include "render/Texture.h"
#include "render/TextureResource.h"
#include "render/TransformBlock.h"

namespace {

glm::ivec2 MainFramebufferSize()
{
    glm::ivec2 size{0, 0};
    if (MainWindowExists() && GetMainWindow().window)
        glfwGetFramebufferSize(GetMainWindow().window, &size.x, &size.y);
    return size;
}

// The texture holds the picture from now on; clear() alone would keep the storage.
void ReleasePixels(DesktopScreenshot& desktopScreenshot) { std::vector<uint8_t>().swap(desktopScreenshot.pixels); }

} // namespace

void CreateMainRenderTarget(MainWindow& window)
{
    // A new target: nothing of it has been shown yet.
    GameDisplay& display = CurrentDisplay();
    display.presentedImage = nullptr;
    display.presentedOnce = false;
    glm::ivec2 size{0, 0};
    glfwGetFramebufferSize(window.window, &size.x, &size.y);
    window.framebuffer =
        std::make_unique<Framebuffer>(FramebufferDescription{size, DefaultAttachments()}, MainTargetDeferral());
    // The main chain runs in any real game (every zap's shock wave, every
    // ghost's crack, and both at once need the second image): its images
    // are made as the second frame starts (MakeMainEffectImages), not in
    // the frame of the first hit, so the game's memory is settled from the
    // first frame on, and the way to the first frame is not longer for them.
    window.SetUpPostProcessing(window.framebuffer.get(), false);
}

void MakeMainEffectImages()
{
    if (!MainWindowExists())
        return;
    for (const std::unique_ptr<Framebuffer>& image : GetMainWindow().pingPong)
        if (image)
            image->GetTexture(Framebuffer::Color0);
}

Texture* DesktopTexture() { return CurrentDisplay().desktopTexture.get(); }

void MakeDesktopTexture()
{
    GameDisplay& display = CurrentDisplay();
    // The read framebuffer names the old texture: made again on the next copy.
    if (display.desktopReadFramebuffer) {
        glDeleteFramebuffers(1, &display.desktopReadFramebuffer);
        display.desktopReadFramebuffer = 0;
    }
    DesktopScreenshot& desktopScreenshot = display.desktopScreenshot;
    display.desktopTexture = std::make_unique<Texture>(desktopScreenshot.pixels.data(),
                                                       glm::ivec2{desktopScreenshot.width, desktopScreenshot.height}, 4);
    ReleasePixels(desktopScreenshot);
}

void UpdateDesktopTexture()
{
    Texture* desktopTexture = DesktopTexture();
    if (!desktopTexture) {
        MakeDesktopTexture();
        return;
    }
    DesktopScreenshot& desktopScreenshot = GetDesktopScreenshot();
    if (desktopScreenshot.pixels.empty())
        return; // on the texture already
    desktopTexture->SetData(desktopScreenshot.pixels.data(), {desktopScreenshot.width, desktopScreenshot.height}, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    ReleasePixels(desktopScreenshot);
}

void CreateSharedGpuResources()
{
    TextureResource* defaultTexture = nullptr;
    if (GetResource("DefaultTexture.png", defaultTexture) && defaultTexture && defaultTexture->texture) {
        glBindTexture(GL_TEXTURE_2D, defaultTexture->texture->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    CreateTransformBuffer();

    GameDisplay& display = CurrentDisplay();
    if (!display.frameBlockBuffer) {
        glGenBuffers(1, &display.frameBlockBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, display.frameBlockBuffer);
        glBufferData(GL_UNIFORM_BUFFER, 1, nullptr, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, 4, display.frameBlockBuffer);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        display.frameBlockByteSize = 1;
    }

    BuildSharedQuad();
}

void CopyDesktopToMainTarget()
{
    GameDisplay& display = CurrentDisplay();
    MainWindow& window = GetMainWindow();
    Texture* desktopTexture = display.desktopTexture.get();
    if (!window.framebuffer || !desktopTexture)
        return;
    ++display.mainTargetWrites;
    window.BindRenderTarget();
    if (!display.desktopReadFramebuffer) {
        glGenFramebuffers(1, &display.desktopReadFramebuffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, display.desktopReadFramebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, desktopTexture->id, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, display.desktopReadFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window.framebuffer->id);
    // Only into colour 0, the shown image: a blit writes every enabled draw
    // buffer, and converting the picture into the two float attachments as
    // well costs more than the rest of the copy.
    glNamedFramebufferDrawBuffer(window.framebuffer->id, GL_COLOR_ATTACHMENT0);
    // Where the capture is smaller than the target, the rest keeps the clear colour.
    const int w = display.desktopScreenshot.width, h = display.desktopScreenshot.height;
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    window.BindRenderTarget();
}

void BindMainTargetForFrame()
{
    MainWindow& main = GetMainWindow();
    if (!main.framebuffer)
        return;
    main.BindRenderTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    main.BindRenderTarget();
}

void ClearMainRenderTarget(bool colour)
{
    MainWindow& main = GetMainWindow();
    if (!main.framebuffer)
        return;
    ++CurrentDisplay().mainTargetWrites;
    main.BindRenderTarget();
    glClearColor(0, 0, 0, 0);
    glClear(colour ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
    BindMainTargetForFrame();
}

bool DesktopCoversMainTarget()
{
    const MainWindow& main = GetMainWindow();
    const Texture* desktopTexture = DesktopTexture();
    const DesktopScreenshot& desktopScreenshot = GetDesktopScreenshot();
    // Nothing but colour 0 is ever drawn into the main target; the other
    // colours keep the clear value they were made with.
    if (!main.framebuffer || !desktopTexture || !desktopTexture->IsComplete())
        return false;
    const glm::ivec2 target = main.framebuffer->size;
    const glm::ivec2 copied = glm::min(desktopTexture->size, glm::ivec2(desktopScreenshot.width, desktopScreenshot.height));
    return copied.x >= target.x && copied.y >= target.y;
}

uint64_t MainTargetWrites() { return CurrentDisplay().mainTargetWrites; }
void NoteMainTargetWritten() { ++CurrentDisplay().mainTargetWrites; }

void PresentMainRenderTarget(bool sourceUnchanged, bool effectsChanged, const PixelRects& changedAreas)
{
    GameDisplay& display = CurrentDisplay();
    MainWindow& window = GetMainWindow();
    window.samePictureAsShown = false;
    if (!window.framebuffer)
        return;
    Framebuffer* finalImage = window.framebuffer.get();
    bool sameImage = ImageReuse() && sourceUnchanged;
    if (!window.effects.empty()) {
        if (sameImage && display.presentedImage && !effectsChanged) {
            finalImage = display.presentedImage;
        } else {
            sameImage = false;
            finalImage = window.RunPostProcesses();
            display.presentedImage = ImageReuse() ? finalImage : nullptr;
        }
    }
    // The window already shows this picture: nothing to copy, nothing to swap.
    if (sameImage && display.presentedOnce && !window.mustRedraw) {
        window.samePictureAsShown = true;
        return;
    }
    const bool uncovered = window.mustRedraw;
    window.mustRedraw = false;
    display.presentedOnce = true;
    const glm::ivec2 size = MainFramebufferSize();
    // An effect's image may differ anywhere; a back buffer not known to hold
    // the last present has to be filled whole.
    PixelRects& areas = window.presentAreas;
    areas.Clear();
    if (!changedAreas.Empty() && finalImage == window.framebuffer.get() && window.backBufferHolds && !uncovered)
        areas = changedAreas;
    else
        areas.Add(glm::ivec4(0, 0, size));
    for (const glm::ivec4& area : areas)
        glBlitNamedFramebuffer(finalImage->id, 0, area.x, area.y, area.x + area.z, area.y + area.w, area.x, area.y,
                               area.x + area.z, area.y + area.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    glViewport(0, 0, size.x, size.y);
}

void UploadFrameBlock(const std::vector<FrameBlockWindow>& windows)
{
    GameDisplay& display = CurrentDisplay();
    const GLuint frameBlockBuffer = display.frameBlockBuffer;
    int32_t& frameBlockByteSize = display.frameBlockByteSize;
    std::vector<unsigned char>& frameBlockBytes = display.frameBlockBytes;
    if (!frameBlockBuffer)
        return;
    const int32_t count = static_cast<int32_t>(windows.size());
    const int32_t required = 20 + 16 * count;
    const int32_t before = frameBlockByteSize;
    if (required > frameBlockByteSize)
        frameBlockByteSize = required;

    glBindBuffer(GL_UNIFORM_BUFFER, frameBlockBuffer);
    if (frameBlockByteSize != before)
        glBufferData(GL_UNIFORM_BUFFER, frameBlockByteSize, nullptr, GL_DYNAMIC_DRAW);

    frameBlockBytes.assign(static_cast<size_t>(required), 0);
    auto put = [&](size_t offset, const void* data, size_t bytes) {
        std::memcpy(frameBlockBytes.data() + offset, data, bytes);
    };
    const float time = static_cast<float>(CurrentBackend().GetTime());
    const int32_t zero = 0;
    const glm::ivec2 framebufferSize = MainFramebufferSize();
    put(0, &time, 4);
    put(4, &zero, 4);
    put(8, &framebufferSize, 8);
    put(16, &count, 4);
    for (int32_t i = 0; i < count; ++i) {
        put(20 + 16 * i, &windows[i].pixelSize, 8);
        put(28 + 16 * i, &windows[i].relativeSize, 8);
    }
    glBufferSubData(GL_UNIFORM_BUFFER, 0, required, frameBlockBytes.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

uint32_t FrameBlockBuffer() { return CurrentDisplay().frameBlockBuffer; }
int32_t FrameBlockByteSize() { return CurrentDisplay().frameBlockByteSize; }
