// The window's focus on the real X server (Xvfb, no window manager): the
// refocus capture hides and shows the window, and the focus loss that causes
// reaches the game in one polling and the regain only in a later one.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "display/MainWindow.h"
#include "display/WindowFocus.h"
#include "support/GlContext.h"

#include <GLFW/glfw3.h>

namespace {

int focusLosses = 0;

void CountingFocusCallback(GLFWwindow* window, int focused)
{
    if (!focused)
        ++focusLosses;
    OnWindowFocus(window, focused);
}

class WindowFocusTest : public GlTest {
protected:
    void TearDown() override
    {
        if (!MainWindowExists())
            return;
        GLFWwindow* window = GetMainWindow().window;
        glfwSetWindowFocusCallback(window, &OnWindowFocus);
        glfwHideWindow(window);
        glfwPollEvents();
        GetMainWindow().focus = WindowFocus{};
    }

    // Polls for a while as the frame loop does, asking each time whether to pause.
    static bool PausedWhilePolling(double seconds)
    {
        bool pause = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            glfwPollEvents();
            pause = TakeFocusLossPause() || pause;
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        return pause;
    }
};

} // namespace

TEST_F(WindowFocusTest, TheRefocusCapturesHideAndShowIsNoFocusLoss)
{
    GLFWwindow* window = GetMainWindow().window;
    glfwShowWindow(window);
    // The focus that mapping brings, and its capture's ignore window, pass first.
    PausedWhilePolling(1.2);
    GetMainWindow().focus = WindowFocus{};
    focusLosses = 0;
    glfwSetWindowFocusCallback(window, &CountingFocusCallback);

    OnWindowFocus(window, GLFW_TRUE);
    EXPECT_FALSE(PausedWhilePolling(1.5));
    ASSERT_GE(focusLosses, 1) << "hiding for the capture lost no focus: nothing was tested";
    EXPECT_TRUE(GetMainWindow().focus.Focused());

    // A real loss afterwards still counts.
    glfwHideWindow(window);
    EXPECT_TRUE(PausedWhilePolling(1.2));
}
