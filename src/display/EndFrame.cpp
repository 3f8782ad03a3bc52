#include "display/EndFrame.h"

#include <GLFW/glfw3.h>

#include "platform/Backend.h"
#include "base/RepeatedLines.h"
#include "display/FramePacer.h"
#include "display/MainWindow.h"

void EndFrame()
{
    Backend& backend = CurrentBackend();
    GLFWwindow* window = GetMainWindow().window;
    backend.PollEvents();
    MainWindow& main = GetMainWindow();
    if (main.samePictureAsShown) {
        backend.KeepShownPicture(window);
    } else if (main.pacer.choice != FrameRateChoice::Display && backend.PresentArea(window, main.presentAreas)) {
        // Only what changed is copied to the screen. Not at the display's
        // pace: the copy does not wait for the refresh, the swap does.
        main.backBufferHolds = true;
    } else {
        backend.SwapBuffers(window);
        main.backBufferHolds = false;
    }
    main.presentAreas.Clear();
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
