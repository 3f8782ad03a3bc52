/*
 * Puts the window library's clock, input reads, polling, presenting, gamepad and sleeping behind
 * Backend. A file-level instance is the default and SetBackend can swap in another. PollEvents
 * notes when the previous poll ended and when this one did, so KeyEventTime can clamp a recorded
 * key time into that interval. PresentArea looks up its X11 and GLX entry points once, on first
 * use, and then copies rectangles of the back buffer to the window.
 */
#include "platform/Backend.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <GLFW/glfw3.h>

namespace {
Backend glfwBackend;
Backend* current = &glfwBackend;
} // namespace

double Backend::GetTime() { return glfwGetTime(); }

int64_t Backend::WallClockTicks()
{
    using namespace std::chrono;
    // Steady-clock time in 100-nanosecond ticks; its origin is unrelated to glfwGetTime's.
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

// A null window reads every key as released.
int Backend::GetKey(GLFWwindow* window, int key) { return window ? glfwGetKey(window, key) : GLFW_RELEASE; }

int Backend::GetMouseButton(GLFWwindow* window, int button)
{
    return window ? glfwGetMouseButton(window, button) : GLFW_RELEASE;
}

void Backend::GetCursorPos(GLFWwindow* window, double* x, double* y)
{
    *x = 0;
    *y = 0;
    if (window)
        glfwGetCursorPos(window, x, y);
}

void Backend::PollEvents()
{
    if (keyTimes)
        keyTimes->BeforePoll();
    // After this poll, the events it handled arrived between pollBefore and lastPoll.
    pollBefore = lastPoll;
    glfwPollEvents();
    lastPoll = glfwGetTime();
}

// With no time source, a negative scancode or no recorded time, this returns now. Example:
// pollBefore 10.00 and now 10.02 turn a recorded 9.5 into 10.00 and a recorded 10.05 into 10.02.
// The min() keeps the range valid if now is earlier than pollBefore.
double Backend::KeyEventTime(int scancode, bool press)
{
    const double now = glfwGetTime();
    if (keyTimes && scancode >= 0)
        if (const std::optional<double> when = keyTimes->TimeOf(scancode, press))
            return std::clamp(*when, std::min(pollBefore, now), now);
    return now;
}
double Backend::LastPollTime() { return lastPoll; }
void Backend::SwapBuffers(GLFWwindow* window) { glfwSwapBuffers(window); }

bool Backend::PresentArea(GLFWwindow* window, const PixelRects& areas)
{
    if (!window || areas.Empty())
        return false;
    // Looked up only once; a failed lookup is kept and not retried.
    if (!presentLooked) {
        presentLooked = true;
        // Looked up, not linked: a window library built for Wayland alone has
        // no GLX functions, and the game must still start with it.
        using WindowOf = unsigned long (*)(GLFWwindow*);
        using DisplayOf = void* (*)();
        glxWindowOf = reinterpret_cast<WindowOf>(dlsym(RTLD_DEFAULT, "glfwGetGLXWindow"));
        x11Display = reinterpret_cast<DisplayOf>(dlsym(RTLD_DEFAULT, "glfwGetX11Display"));
        // The window's context is current; GLFW asks the context's API for
        // its extensions (GLX's on X11).
        if (glxWindowOf && x11Display && glfwGetWindowAttrib(window, GLFW_CONTEXT_CREATION_API) == GLFW_NATIVE_CONTEXT_API
            && glfwExtensionSupported("GLX_MESA_copy_sub_buffer"))
            copySubBuffer = reinterpret_cast<CopySubBuffer>(glfwGetProcAddress("glXCopySubBufferMESA"));
    }
    // Without the copy function this returns false and presents nothing.
    if (!copySubBuffer)
        return false;
    const unsigned long drawable = glxWindowOf(window);
    void* display = x11Display();
    if (!drawable || !display)
        return false;
    // Each rectangle is passed as x, y, width and height.
    for (const glm::ivec4& area : areas)
        copySubBuffer(display, drawable, area.x, area.y, area.z, area.w);
    return true;
}

bool Backend::GetGamepadState(GLFWgamepadstate* state)
{
    // The first joystick that is a gamepad and gives a state wins; later ones are not read.
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick)
        if (glfwJoystickIsGamepad(joystick) && glfwGetGamepadState(joystick, state))
            return true;
    return false;
}

void Backend::SleepUntil(double time)
{
    const double wait = time - glfwGetTime();
    // A time already past returns at once.
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

int Backend::RefreshRate(GLFWmonitor* monitor)
{
    // Gives 0 when there is no monitor or no video mode.
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? mode->refreshRate : 0;
}

bool Backend::IsIconified(GLFWwindow* window) { return window && glfwGetWindowAttrib(window, GLFW_ICONIFIED); }

Backend& CurrentBackend() { return *current; }
Backend& WindowLibraryBackend() { return glfwBackend; }
// A null pointer puts the window library's own backend back.
void SetBackend(Backend* backend) { current = backend ? backend : &glfwBackend; }
