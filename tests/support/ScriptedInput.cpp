/*
 * Takes over the platform backend for its lifetime, so the real frame loop runs on a scripted
 * clock. Each swap, partial present or kept picture advances now by frameTime and bumps the frame
 * count. PollEvents runs the timed keys that are due and then the actions scheduled for the
 * current frame. Key and button state lives in maps that the backend getters read, and changes are
 * also sent to the main window's GLFW callbacks. Sleeping jumps the clock forward instead of
 * waiting.
 */
#include "ScriptedInput.h"

#include <algorithm>
#include <chrono>

#include <GLFW/glfw3.h>

#include "app/Application.h"
#include "display/MainWindow.h"

ScriptedInput::ScriptedInput(double frameTime_, double startTime)
    : now(startTime), frameTime(frameTime_), pollTime(startTime)
{
    // From here on, the engine's time, input reads, polling and swaps come to this object; the
    // destructor unregisters it with nullptr.
    SetBackend(this);
}

ScriptedInput::~ScriptedInput() { SetBackend(nullptr); }

// A multimap keeps several actions for the same frame, in the order they were added.
void ScriptedInput::At(int when, std::function<void()> action) { schedule.emplace(when, std::move(action)); }

void ScriptedInput::SendKey(int key, int action)
{
    GLFWwindow* window = MainWindowExists() ? GetMainWindow().window : nullptr;
    if (!window)
        return;
    // GLFW has no getter for the key callback: swap it out and back.
    GLFWkeyfun callback = glfwSetKeyCallback(window, nullptr);
    glfwSetKeyCallback(window, callback);
    if (callback)
        callback(window, key, glfwGetKeyScancode(key), action, 0);
}

void ScriptedInput::KeyDown(int key)
{
    keys[key] = true;
    SendKey(key, GLFW_PRESS);
}

void ScriptedInput::KeyUp(int key)
{
    keys[key] = false;
    SendKey(key, GLFW_RELEASE);
}

void ScriptedInput::KeyDownAtTime(double time, int key) { timedKeys.emplace(time, TimedKey{key, true}); }
void ScriptedInput::KeyUpAtTime(double time, int key) { timedKeys.emplace(time, TimedKey{key, false}); }

void ScriptedInput::SendButton(int button, bool down)
{
    // The window system reports changes only.
    if (buttons[button] == down)
        return;
    buttons[button] = down;
    GLFWwindow* window = MainWindowExists() ? GetMainWindow().window : nullptr;
    if (!window)
        return;
    GLFWmousebuttonfun callback = glfwSetMouseButtonCallback(window, nullptr);
    glfwSetMouseButtonCallback(window, callback);
    if (callback)
        callback(window, button, down ? GLFW_PRESS : GLFW_RELEASE, 0);
}

void ScriptedInput::MouseDown(int button) { SendButton(button, true); }
void ScriptedInput::MouseUp(int button) { SendButton(button, false); }

void ScriptedInput::MoveCursor(double x, double y)
{
    cursorX = x;
    cursorY = y;
}

int ScriptedInput::RunFrames(int n)
{
    int ran = 0;
    for (;;) {
        if (ran >= n)
            break;
        const auto begin = std::chrono::steady_clock::now();
        const bool went = RunFrame();
        // Measured before the went check, but a frame counts towards the totals only if it ran.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!went)
            break;
        ++ran;
        wallSeconds += seconds;
        slowestFrameSeconds = std::max(slowestFrameSeconds, seconds);
    }
    return ran;
}

double ScriptedInput::GetTime() { return now; }
// Ticks of 100 ns, rounded to the nearest: at now = 1.0 this gives 10,000,000.
int64_t ScriptedInput::WallClockTicks() { return static_cast<int64_t>(now * 10'000'000.0 + 0.5); }

int ScriptedInput::GetKey(GLFWwindow*, int key)
{
    auto it = keys.find(key);
    // A key that was never touched reads as released.
    return it != keys.end() && it->second ? GLFW_PRESS : GLFW_RELEASE;
}

int ScriptedInput::GetMouseButton(GLFWwindow*, int button)
{
    auto it = buttons.find(button);
    return it != buttons.end() && it->second ? GLFW_PRESS : GLFW_RELEASE;
}

void ScriptedInput::GetCursorPos(GLFWwindow*, double* x, double* y)
{
    *x = cursorX;
    *y = cursorY;
}

void ScriptedInput::PollEvents()
{
    // Real window-system events (focus and the like) still arrive.
    glfwPollEvents();
    // Key events without a stamp, and LastPollTime, report the scripted time of this polling.
    pollTime = now;
    // The due actions are copied out and erased before any of them runs. An action that schedules
    // more work for this same frame adds it after the range was taken, so that work does not run
    // in this polling.
    auto range = schedule.equal_range(frame);
    std::vector<std::function<void()>> due;
    for (auto it = range.first; it != range.second; ++it)
        due.push_back(it->second);
    schedule.erase(range.first, range.second);
    // Timed keys first: they happened during the frame that ends here.
    while (!timedKeys.empty() && timedKeys.begin()->first <= now) {
        // eventTime stamps the change with its own time while KeyDown or KeyUp delivers it.
        // Example: a key due at 1.005, delivered in the polling at about 1.0167, reports 1.005 to
        // KeyEventTime.
        const auto [time, change] = *timedKeys.begin();
        timedKeys.erase(timedKeys.begin());
        eventTime = time;
        if (change.down)
            KeyDown(change.key);
        else
            KeyUp(change.key);
        eventTime = -1.0;
    }
    for (auto& action : due)
        action();
}

// A change made between frames counts as seen in the last polling, as the
// frame-scheduled changes are.
double ScriptedInput::KeyEventTime(int, bool) { return eventTime >= 0.0 ? eventTime : pollTime; }
double ScriptedInput::LastPollTime() { return pollTime; }

void ScriptedInput::SwapBuffers(GLFWwindow* window)
{
    BeforeShown();
    glfwSwapBuffers(window);
    // The clock moves after the swap, so by default frame 0 polls at 1.0 and frame 1 at about
    // 1.0167.
    now += frameTime;
    ++frame;
    ++swaps;
}

bool ScriptedInput::PresentArea(GLFWwindow* window, const PixelRects& areas)
{
    // If the base backend cannot present the area, nothing is counted and the clock does not move.
    if (!Backend::PresentArea(window, areas))
        return false;
    // The copy leaves the back buffer as it was.
    BeforeShown();
    now += frameTime;
    ++frame;
    ++swaps;
    ++presentedAreas;
    return true;
}

void ScriptedInput::KeepShownPicture(GLFWwindow*)
{
    // Nothing new is shown, so BeforeShown is not called and swaps stays the same; only the clock
    // and the frame advance.
    now += frameTime;
    ++frame;
    ++keptPictures;
}

bool ScriptedInput::GetGamepadState(GLFWgamepadstate* state)
{
    // When no gamepad is connected, state is left untouched.
    if (gamepadConnected)
        *state = gamepad;
    return gamepadConnected;
}

void ScriptedInput::SleepUntil(double time)
{
    sleeps.push_back(time);
    // The max keeps the clock from going back when asked to sleep until a time already past.
    now = std::max(now, time);
}

int ScriptedInput::RefreshRate(GLFWmonitor*) { return refreshRate; }
bool ScriptedInput::IsIconified(GLFWwindow*) { return iconified; }
