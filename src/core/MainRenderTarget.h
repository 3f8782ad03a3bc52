// The main window's off-screen target, the desktop texture and the GPU
// resources shared by all drawing.
#pragma once

class MainWindow;
class Texture;

extern Texture* desktopTexture;

void CreateMainRenderTarget(MainWindow& window);
void MakeDesktopTexture();
void UpdateDesktopTexture();
void CreateSharedGpuResources();
void CopyDesktopToMainTarget();
void UploadFrameBlock();
// The last step of drawing a frame: the main render target into the back buffer.
void PresentMainRenderTarget();
