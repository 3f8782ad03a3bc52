/*
 * Holds the frame loop's shared flags and timing, which RunFrame reads and which RequestRestart
 * and QuitApplication set.
 */
#include "core/FrameState.h"

#include <GLFW/glfw3.h>

#include "core/MainWindow.h"

double deltaTime = 0.0;
bool paused = false;
bool restartRequested = false;
double frameStartTime = 0.0;
bool minimized = false;

void RequestRestart() { restartRequested = true; }

void QuitApplication()
{
    if (GLFWwindow* window = GetMainWindow().window)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}
