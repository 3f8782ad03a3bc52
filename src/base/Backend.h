// The few window-system reads the game loop makes, behind one seam so tests can
// run the real frame loop with a scripted clock, keys, mouse and cursor.
#pragma once
#include <cstdint>

struct GLFWwindow;

class Backend {
public:
    virtual ~Backend() = default;
    virtual double GetTime();                                   // glfwGetTime
    virtual int64_t WallClockTicks();                           // monotonic, 100 ns ticks
    virtual int GetKey(GLFWwindow* window, int key);            // glfwGetKey
    virtual int GetMouseButton(GLFWwindow* window, int button); // glfwGetMouseButton
    virtual void GetCursorPos(GLFWwindow* window, double* x, double* y);
    virtual void PollEvents();                                  // glfwPollEvents
    virtual void SwapBuffers(GLFWwindow* window);               // glfwSwapBuffers
};

// The backend in use; GLFW's unless a test installed another.
Backend& CurrentBackend();
// Installs a backend (not owned); null restores the GLFW one.
void SetBackend(Backend* backend);
