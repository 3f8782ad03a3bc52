// The one borderless work-area window with its OpenGL 4.3 core context, and the
// desktop screenshot that becomes the game's background.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "base/PixelRects.h"
#include "base/Settings.h"
#include "display/DesktopSource.h"
#include "display/FramePacer.h"
#include "display/WindowFocus.h"
#include "render/RenderTarget.h"

struct GLFWwindow;
struct GLFWmonitor;
class X11KeyTimes;

struct GLFWWINDOWHLDR {
    GLFWwindow* window = nullptr;
    GLFWmonitor* monitor = nullptr;
    int width = 0;
    int height = 0;
};

class MainWindow : public IPostProcessAttachable, public GLFWWINDOWHLDR, public IRenderTarget {
public:
    MainWindow();
    ~MainWindow() override;
    void OnAttach() override {}

    // The loop's pace and the window's focus (FramePacer.h, WindowFocus.h).
    FramePacer pacer;
    WindowFocus focus;
    // This frame put nothing new in the back buffer: the picture on screen is
    // the one it would present, so at the display's pace the swap is left
    // out. Set only by the present of an unchanged frame; anything else that
    // draws to the window clears it (NoteWindowDrawn).
    bool samePictureAsShown = false;
    // The window shows something other than the last presented picture: the
    // window system uncovered it, or the debug overlay was drawn over it.
    bool mustRedraw = false;
    // The parts of the back buffer this frame's present filled (x, y, width,
    // height from the bottom left): all the window shows needs of it when
    // the back buffer holds the rest from the last present. Empty: nothing
    // was presented.
    PixelRects presentAreas;
    // The back buffer still holds the picture last presented: only presents
    // that copy a rectangle out of it keep it (after a swap it is undefined).
    bool backBufferHolds = false;

private:
    // When the window's key events really happened, for the window library's backend.
    std::unique_ptr<X11KeyTimes> keyTimes;
};

// The display's main window (GameDisplay.h), made on first use.
MainWindow& GetMainWindow();
bool MainWindowExists();
// Quit: the main window's effects and targets go now, while the log is still
// open (their destructors log), not with the engine after it.
void CloseMainWindow();

// Desktop screenshot: capture size and bottom-up RGBA pixels with alpha 1.
// The pixels are let go once they are on the desktop texture (MakeDesktopTexture,
// UpdateDesktopTexture): nothing reads them back on the processor, and a
// screen-sized copy would stay for the whole run.
struct DesktopScreenshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    DesktopSource source = DesktopSource::Placeholder;
};
// The current display's screenshot (GameDisplay.h).
DesktopScreenshot& GetDesktopScreenshot();

// The part of the X screen the game fills and captures, in X screen
// coordinates: the work area of the monitor picked when the main window was
// made (the one named in the settings, else the one under the pointer; see
// MonitorChoice.h), with the fixed size tests set.
struct ScreenArea {
    int x = 0, y = 0, w = 0, h = 0;
};
ScreenArea GameScreenArea();

// Reads the desktop behind the game's area through the sources the player's
// choice and the session allow (display/DesktopSource.h).
void CaptureDesktop();
// Something other than the composed frame was drawn into the window's back
// buffer this frame (the debug overlay): it must be presented.
void NoteWindowDrawn();
// The options menu's switch: remembers the choice for later reads and reads
// the desktop anew at once, with the game's window out of the picture.
void SetDesktopChoice(DesktopChoice choice);

// Start-up: the window library (platform/WindowLibrary.h), main window, shared GPU resources.
// Returns false when there is no window to run in.
bool StartWindowLibrary();

// Callbacks, public so tests can drive them.
void OnWindowFocus(GLFWwindow* window, int focused);
void OnGlDebugMessage(unsigned source, unsigned type, unsigned id, unsigned severity, int length,
                      const char* message, const void* userData);

// Settings tests use before the window exists: a hidden window and a fixed
// size. Kept with the display (GameDisplay.h).
struct MainWindowSettings {
    bool visible = true;
    int width = 0;  // 0: the work area's size
    int height = 0;
    DesktopChoice desktop = DesktopChoice::Capture;
    std::string monitor; // empty: the one the pointer is on
};
MainWindowSettings& GetMainWindowSettings();
