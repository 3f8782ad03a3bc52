// The display: the main window with its GL context, the desktop picture
// behind the game, the main render target's bookkeeping, and the GPU
// resources every drawing shares. Bound to the GL context, not to one game:
// the application's engine makes one; a test binary's engines all share the
// binary's one (its main window and context are made once per binary).
// Reached as Ctx().display (GetMainWindow(), GetMainWindowSettings() ...)
// and, for the GPU resources, Gpu() (Ctx().gpu).
//
// The window library's window is never destroyed before the process ends, so
// its context is current while this ends: everything here deletes its GL
// names in its destructor.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/MainWindow.h"
#include "render/GpuResources.h"

class Framebuffer;
class Texture;

// The monitor the game fills, picked once when the main window is made (the
// pointer moves later), so the window and every capture agree on it.
struct PickedMonitor {
    GLFWmonitor* monitor = nullptr;
    ScreenArea area;
};

struct GameDisplay {
    GameDisplay();
    ~GameDisplay();
    GameDisplay(const GameDisplay&) = delete;
    GameDisplay& operator=(const GameDisplay&) = delete;

    // Made before, and ended after, everything drawn with them.
    GpuResources gpu;

    // Read before the main window is made (tests: hidden, a fixed size).
    MainWindowSettings settings;
    std::optional<PickedMonitor> picked;
    DesktopScreenshot desktopScreenshot;
    // Focus gains caused by our own unmap/map around a refocus capture are
    // ignored until this time, so a capture never triggers another capture.
    double ignoreFocusUntil = -1.0;
    // The desktop could not be read: said once.
    bool desktopReadFailureReported = false;

    // The main render target's surroundings (MainRenderTarget.h).
    std::unique_ptr<Texture> desktopTexture;
    uint32_t desktopReadFramebuffer = 0;
    uint32_t frameBlockBuffer = 0;
    int32_t frameBlockByteSize = 1;
    // Reused every frame so the upload allocates nothing once the window count settles.
    std::vector<unsigned char> frameBlockBytes;
    uint64_t mainTargetWrites = 0;
    // The main chain's last image and the signature of the effects that made it.
    Framebuffer* presentedImage = nullptr;
    // Whether anything was presented since the main target was made.
    bool presentedOnce = false;

    // Null until GetMainWindow makes it, and after CloseMainWindow.
    std::unique_ptr<MainWindow> mainWindow;
    // The game's start logs its stages until the first frame (StartupTimeline.h).
    bool startupTimelineRunning = false;
    double startupOriginMs = 0.0;
    bool startupFromExec = false;
};

// The current engine's display.
GameDisplay& CurrentDisplay();
