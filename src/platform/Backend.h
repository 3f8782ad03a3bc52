// The few window-system reads the game loop makes, behind one seam so tests can
// run the real frame loop with a scripted clock, keys, mouse and cursor.
#pragma once
#include <cstdint>

#include <optional>

#include "base/PixelRects.h"

struct GLFWwindow;
struct GLFWmonitor;
struct GLFWgamepadstate;

// Where the window system says a key event really happened (the window
// library hands events over only when polled, so a tap between two polls
// would otherwise last no time at all). Installed by the layer that owns the
// connection to the window system.
class KeyTimeSource {
public:
    virtual ~KeyTimeSource() = default;
    // Right before the library polls: note the key events waiting.
    virtual void BeforePoll() = 0;
    // The time, on the library's clock, of the next waiting event of that
    // key (its scancode) going down or up; none when it was not noted.
    virtual std::optional<double> TimeOf(int scancode, bool press) = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual double GetTime();                                   // glfwGetTime
    virtual int64_t WallClockTicks();                           // monotonic, 100 ns ticks
    virtual int GetKey(GLFWwindow* window, int key);            // glfwGetKey
    virtual int GetMouseButton(GLFWwindow* window, int button); // glfwGetMouseButton
    virtual void GetCursorPos(GLFWwindow* window, double* x, double* y);
    virtual void PollEvents();                                  // glfwPollEvents
    // The time a key event being delivered now happened, on GetTime's clock:
    // the key time source's when it knows (kept between the last polling and
    // now), else the time it is handed over in polling. A scancode below 0:
    // a key state made by the game itself (the gamepad).
    virtual double KeyEventTime(int scancode, bool press);
    // GetTime when the last PollEvents had delivered its events: every key
    // event seen so far happened at or before it.
    virtual double LastPollTime();
    virtual void SwapBuffers(GLFWwindow* window);               // glfwSwapBuffers
    // Shows only these rectangles of the back buffer (x, y from the bottom
    // left) and leaves the back buffer as it is; false where the platform
    // cannot, or for no rectangle (then nothing was shown). Not tied to the
    // display's refresh.
    virtual bool PresentArea(GLFWwindow* window, const PixelRects& areas);
    // In place of the swap when the frame would present the picture already
    // shown: nothing to do on a real display.
    virtual void KeepShownPicture(GLFWwindow*) {}
    // The first connected gamepad's buttons and axes (glfwGetGamepadState
    // over the joysticks GLFW maps as gamepads); false when there is none.
    virtual bool GetGamepadState(GLFWgamepadstate* state);
    // Waits until GetTime reaches `time`; returns at once when it has.
    virtual void SleepUntil(double time);
    // The monitor's current refresh rate in Hz; 0 when unknown (Xvfb reads 0).
    virtual int RefreshRate(GLFWmonitor* monitor);
    // The window is minimised, by the game or by the desktop.
    virtual bool IsIconified(GLFWwindow* window);

    // Not owned; null for none.
    void SetKeyTimeSource(KeyTimeSource* source) { keyTimes = source; }

private:
    // GLX's copy of a back-buffer rectangle and what it needs from the
    // window library, looked up on first use (null where there is none: not
    // X11, or a driver without it).
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    CopySubBuffer copySubBuffer = nullptr;
    unsigned long (*glxWindowOf)(GLFWwindow*) = nullptr;
    void* (*x11Display)() = nullptr;
    bool presentLooked = false;
    double lastPoll = 0.0;
    double pollBefore = 0.0; // the last polling but one
    KeyTimeSource* keyTimes = nullptr;
};

// The backend in use; GLFW's unless a test installed another.
Backend& CurrentBackend();
// GLFW's, whichever is in use.
Backend& WindowLibraryBackend();
// Installs a backend (not owned); null restores the GLFW one.
void SetBackend(Backend* backend);
