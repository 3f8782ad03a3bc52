#include "display/FramePacer.h"

#include <GLFW/glfw3.h>

#include "platform/Backend.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "display/WindowFocus.h"

namespace {

constexpr double kFallbackHz = 60.0;
constexpr double kIdleInterval = 0.1;
// A swap that blocked until the display's refresh may return a little before
// the frame's time by our clock; sleeping that off would miss the next refresh.
constexpr double kBlockedSwapMargin = 0.001;

} // namespace

void FramePacer::Wait(Backend& backend, bool idle, int refreshHz)
{
    if (choice == FrameRateChoice::Unlimited) {
        started = false;
        return;
    }
    const double now = backend.GetTime();
    if (!started) {
        started = true;
        due = now;
        return;
    }
    const double interval = idle ? kIdleInterval : 1.0 / (refreshHz > 0 ? refreshHz : kFallbackHz);
    const double next = due + interval;
    if (now < next - kBlockedSwapMargin) {
        backend.SleepUntil(next);
        // The frame's time, not the wake-up: oversleeping one frame shortens
        // the next wait, so the rate holds on average.
        due = next;
    } else {
        // Late, or the swap already waited for the display: follow the clock.
        due = now;
    }
}

void SetFrameRateChoice(FrameRateChoice choice)
{
    if (!MainWindowExists() || !GetMainWindow().window)
        return;
    MainWindow& window = GetMainWindow();
    window.pacer.choice = choice;
    // The main window's context is the current one.
    glfwSwapInterval(choice == FrameRateChoice::Display ? 1 : 0);
}

FrameRateChoice GetFrameRateChoice()
{
    return MainWindowExists() ? GetMainWindow().pacer.choice : FrameRateChoice::Display;
}

void PaceFrame()
{
    MainWindow& window = GetMainWindow();
    Backend& backend = CurrentBackend();
    const bool idle = Frame().minimized || backend.IsIconified(window.window) || (Frame().paused && !window.focus.Focused());
    window.pacer.Wait(backend, idle, backend.RefreshRate(window.monitor));
}
