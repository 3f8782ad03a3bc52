// The few window-system reads the game loop makes, behind one seam so tests can
// run the real frame loop with a scripted clock, keys, mouse and cursor.
#pragma once
#include <cstdint>

struct GLFWwindow;
struct GLFWgamepadstate;

class Backend {
public:
    virtual ~Backend() = default;
    virtual double GetTime();                                   // glfwGetTime
    virtual int64_t WallClockTicks();                           // monotonic, 100 ns ticks
    virtual int GetKey(GLFWwindow* window, int key);            // glfwGetKey
    virtual int GetMouseButton(GLFWwindow* window, int button); // glfwGetMouseButton
    virtual void GetCursorPos(GLFWwindow* window, double* x, double* y);
    virtual void PollEvents();                                  // glfwPollEvents
    // The time a key event being delivered now happened, on GetTime's clock;
    // with the window library, the time it is handed over in polling.
    virtual double KeyEventTime();
    // GetTime when the last PollEvents had delivered its events: every key
    // event seen so far happened at or before it.
    virtual double LastPollTime();
    virtual void SwapBuffers(GLFWwindow* window);               // glfwSwapBuffers
    // The first connected gamepad's buttons and axes (glfwGetGamepadState
    // over the joysticks GLFW maps as gamepads); false when there is none.
    virtual bool GetGamepadState(GLFWgamepadstate* state);

private:
    double lastPoll = 0.0;
};

// The backend in use; GLFW's unless a test installed another.
Backend& CurrentBackend();
// Installs a backend (not owned); null restores the GLFW one.
void SetBackend(Backend* backend);
