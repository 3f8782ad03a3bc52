#include "display/EndFrame.h"

#include <GLFW/glfw3.h>

#include "base/Backend.h"
#include "base/RepeatedLines.h"
#include "display/FramePacer.h"
#include "display/MainWindow.h"

void EndFrame()
{
    Backend& backend = CurrentBackend();
    GLFWwindow* window = GetMainWindow().window;
    backend.PollEvents();
    MainWindow& main = GetMainWindow();
    if (main.samePictureAsShown)
        backend.KeepShownPicture(window);
    else
        backend.SwapBuffers(window);
    main.samePictureAsShown = false;
    PaceFrame();
    EndRepeatingFrame();
    if (backend.GetKey(window, GLFW_KEY_F2) == GLFW_PRESS)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}

void QuitApplication()
{
    if (GLFWwindow* window = GetMainWindow().window)
        glfwSetWindowShouldClose(window, GLFW_TRUE);
}
