// The main window's off-screen target, the desktop texture and the GPU
// resources shared by all drawing.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "base/PixelRects.h"

class MainWindow;
class Texture;

// The desktop screenshot on the GPU (GameDisplay.h); null until MakeDesktopTexture.
Texture* DesktopTexture();

// Main window construction: its render target (framebuffer size, default
// attachments) with the post-effect chain set up on it.
void CreateMainRenderTarget(MainWindow& window);
// Makes the images of the main window's effect chain if they are not there
// yet (cleared). The frame loop calls it in every frame after the first;
// only the first call does anything.
void MakeMainEffectImages();
// Main window construction: the screenshot becomes desktopTexture (4 channels).
// Both empty the screenshot's pixels once they are uploaded.
void MakeDesktopTexture();
// After a new screenshot: uploaded into the same texture name. A screenshot
// without pixels (already uploaded) leaves the texture as it is.
void UpdateDesktopTexture();
// Start-up: default texture, transform block, frame block, shared quad.
void CreateSharedGpuResources();
// Each frame: the screenshot blitted into the main render target's lower-left corner.
void CopyDesktopToMainTarget();
// The main render target bound as the frame's target, the back buffer as the
// default framebuffer's draw buffer.
void BindMainTargetForFrame();
// The same, after clearing depth and, with `colour`, every colour attachment
// to (0, 0, 0, 0).
void ClearMainRenderTarget(bool colour = true);
// Whether the desktop copy overwrites every pixel of the main target's
// colour 0 (the screenshot is at least as large), so clearing it first
// changes nothing anyone sees.
bool DesktopCoversMainTarget();
// The last step of drawing a frame: the main render target (through the main
// window's effects, if any) into the back buffer. When the caller knows the
// main target holds what it held at the last present, and no change to the
// effects was marked (base/ChangeMarks), the chain's last image is presented again.
// `changedAreas` (x, y, width, height in the target's pixels; none is all of
// it): where the main target changed since the last present; where the back
// buffer still holds that present and no effect runs, only they are copied
// and shown.
void PresentMainRenderTarget(bool sourceUnchanged = false, bool effectsChanged = true,
                             const PixelRects& changedAreas = PixelRects());
// Counts what wrote into the main render target (clear, desktop copy, the
// window manager's drawing); a composed frame is only reused while it stands.
uint64_t MainTargetWrites();
void NoteMainTargetWritten();

// One game window's entry in the frame block.
struct FrameBlockWindow {
    glm::ivec2 pixelSize{0, 0};
    glm::vec2 relativeSize{0.0f, 0.0f};
};

// The frame block for this list of windows, in stacking order. Byte layout:
// 0 time (float), 4 int 0, 8 framebuffer width and height, 16 window count,
// 20 + 16 i pixel size of window i, 28 + 16 i its relative size. The buffer
// only grows.
void UploadFrameBlock(const std::vector<FrameBlockWindow>& windows);
// The frame block's buffer and its current byte size (tests, benchmarks).
uint32_t FrameBlockBuffer();
int32_t FrameBlockByteSize();
