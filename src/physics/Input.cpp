/*
 * Keeps key and mouse-button states in file-level maps, plus each key's press spans on the
 * backend's clock. Every key change, from the window library's callback or from SetKeyState, goes
 * through SetKeyStateAt, which stores the state, records a down or up edge and logs it. Once a
 * frame UpdateKeyStates drops spans that ended before the last poll and moves released to none and
 * pressed to held. UpdateMouseButtons samples only buttons already in the mouse map, so
 * RegisterMouseButtons (or GetMouseButtonStateOf) must put them there first.
 */
#include "physics/Input.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <GLFW/glfw3.h>

#include "base/Backend.h"
#include "base/KeyName.h"
#include "base/Log.h"
#include "display/MainWindow.h"

namespace {
// A key's presses as [down, up) spans of the backend's clock; an open span
// (the key still down) ends at infinity.
struct KeyTimes {
    // In press order. An edge is recorded only when it changes the key's down state, so only the
    // last span can be open.
    std::vector<std::pair<double, double>> spans;
    bool down() const { return !spans.empty() && spans.back().second == kOpen; }
    static constexpr double kOpen = std::numeric_limits<double>::infinity();
};

std::map<int, int> keyStates;
std::map<int, KeyTimes> keyTimes;
std::map<int, int> mouseStates;
// Taken from the main window on the first UpdateMouseButtons that finds one, then kept, even
// through ResetInputState.
GLFWwindow* mouseWindow = nullptr;
bool mouseCaptured = false;
// Buttons held down in a press that began captured.
std::set<int> capturedPresses;

// The log line's suffix; an unknown state adds nothing, so only the key name is logged.
const char* StateLabel(int state)
{
    switch (state) {
    case KEY_NONE: return ": removed";
    case KEY_RELEASED: return ": released";
    case KEY_PRESSED: return ": pressed";
    case KEY_HELD: return ": held";
    default: return "";
    }
}
} // namespace

void RegisterMouseButtons()
{
    // emplace leaves a button that is already registered at its current state.
    for (int button : {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_MOUSE_BUTTON_RIGHT})
        mouseStates.emplace(button, MOUSE_NONE);
}

void KeyCallback(GLFWwindow*, int key, int scancode, int action, int)
{
    // GLFW_REPEAT matches neither branch, so auto-repeat changes no state and records no edge.
    if (action == GLFW_PRESS)
        SetKeyStateAt(key, KEY_PRESSED, CurrentBackend().KeyEventTime(scancode, true));
    else if (action == GLFW_RELEASE)
        SetKeyStateAt(key, KEY_RELEASED, CurrentBackend().KeyEventTime(scancode, false));
}

namespace {

void RecordKeyEdge(int key, bool down, double time)
{
    KeyTimes& times = keyTimes[key];
    // A second press while down, or a release while up, is dropped. This also keeps spans.back()
    // from being read on an empty list, because a release of a key never pressed returns here.
    // Example: press at 1.0, press at 1.2 (dropped), release at 1.5 gives one span [1.0, 1.5).
    if (down == times.down())
        return;
    if (down) {
        times.spans.emplace_back(time, KeyTimes::kOpen);
    } else {
        // A release stamped before its press (clocks of two sources) is a tap.
        times.spans.back().second = std::max(time, times.spans.back().first);
    }
}

} // namespace

void SetKeyState(int key, int state)
{
    // Scancode -1 makes the backend skip its recorded event times and stamp the edge now.
    SetKeyStateAt(key, state, CurrentBackend().KeyEventTime(-1, state == KEY_PRESSED));
}

void SetKeyStateAt(int key, int state, double time)
{
    // Any value is stored, but only pressed and released record an edge. Setting held or none
    // leaves the spans as they were, so a key set to none while down still counts as down in time
    // queries.
    keyStates[key] = state;
    if (state == KEY_PRESSED || state == KEY_RELEASED)
        RecordKeyEdge(key, state == KEY_PRESSED, time);
    LogKeyState(key, state);
}

void LogKeyState(int key, int state)
{
    Log(KeyName(key) + StateLabel(state));
}

void UpdateKeyStates()
{
    // Movement has read the presses up to the last polling.
    ForgetKeyTimesBefore(CurrentBackend().LastPollTime());
    // Only the step to held is logged; released becomes none silently.
    for (auto& [key, state] : keyStates) {
        if (state == KEY_RELEASED) {
            state = KEY_NONE;
        } else if (state == KEY_PRESSED) {
            state = KEY_HELD;
            LogKeyState(key, state);
        }
    }
}

// operator[] inserts KEY_NONE for a key not yet seen.
int& GetKeyState(int key) { return keyStates[key]; }

bool IsKeyHeld(int key)
{
    auto it = keyStates.find(key);
    return it != keyStates.end() && it->second == KEY_HELD;
}

// Sums each span's overlap with [from, to), clamped at zero, so from >= to gives 0. Example: spans
// [1, 2) and [3, inf) with from 1.5 and to 3.5 give 0.5 + 0.5 = 1.0.
double KeyDownSeconds(int key, double from, double to)
{
    auto it = keyTimes.find(key);
    if (it == keyTimes.end())
        return 0.0;
    double seconds = 0.0;
    for (const auto& [down, up] : it->second.spans)
        seconds += std::max(0.0, std::min(up, to) - std::max(down, from));
    return seconds;
}

// Spans are half-open, so a tap whose release was clamped onto its press is never down at any
// time, though KeyEdgesBetween still reports both its edges.
bool KeyDownAt(int key, double time)
{
    auto it = keyTimes.find(key);
    if (it == keyTimes.end())
        return false;
    for (const auto& [down, up] : it->second.spans)
        if (down <= time && time < up)
            return true;
    return false;
}

// Both ends are excluded, so an open span's infinite end is never reported. Equal times from
// different keys or from a zero-length tap all appear, so duplicates are possible.
std::vector<double> KeyEdgesBetween(const std::vector<int>& keys, double from, double to)
{
    std::vector<double> edges;
    for (int key : keys) {
        auto it = keyTimes.find(key);
        if (it == keyTimes.end())
            continue;
        for (const auto& [down, up] : it->second.spans)
            for (double t : {down, up})
                if (t > from && t < to)
                    edges.push_back(t);
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

// Removes only spans whose end is strictly before `time`; open spans and one ending exactly at
// `time` stay. A key's map entry is kept even when its list empties.
void ForgetKeyTimesBefore(double time)
{
    for (auto& [key, times] : keyTimes) {
        auto& spans = times.spans;
        spans.erase(std::remove_if(spans.begin(), spans.end(), [time](const auto& s) { return s.second < time; }),
                    spans.end());
    }
}

// A null window makes the backend read every button as released. A press that starts while
// captured goes into capturedPresses and reads as up until the button is released, even if capture
// ends first. A press the game already holds is not added when capture begins, so it stays the
// game's. Down moves none or released to pressed and pressed to held; up moves pressed or held to
// released, and anything else to none.
void UpdateMouseButtons()
{
    if (!mouseWindow && MainWindowExists())
        mouseWindow = GetMainWindow().window;
    Backend& backend = CurrentBackend();
    for (auto& [button, state] : mouseStates) {
        const bool pressed = backend.GetMouseButton(mouseWindow, button) == GLFW_PRESS;
        const bool gameHeld = state == MOUSE_PRESSED || state == MOUSE_HELD;
        if (!pressed)
            capturedPresses.erase(button);
        else if (!gameHeld && mouseCaptured)
            capturedPresses.insert(button); // a new press (or one already captured)
        const bool down = pressed && !capturedPresses.count(button);
        if (down)
            state = (state == MOUSE_NONE || state == MOUSE_RELEASED) ? MOUSE_PRESSED : MOUSE_HELD;
        else
            state = (state == MOUSE_PRESSED || state == MOUSE_HELD) ? MOUSE_RELEASED : MOUSE_NONE;
    }
}

void SetMouseCaptured(bool captured) { mouseCaptured = captured; }

// operator[] adds an unseen button as MOUSE_NONE, and UpdateMouseButtons samples it from then on.
int& GetMouseButtonStateOf(int button) { return mouseStates[button]; }
int GetMouseButtonState() { return GetMouseButtonStateOf(GLFW_MOUSE_BUTTON_LEFT); }

// With no main window or no handle, the position stays (0, 0) and the size stays 1, giving (-1,
// 1). Example: framebuffer 800x600 and cursor (400.7, 150.2) truncate to (400, 150), giving x =
// 400/400 - 1 = 0 and y = -(150/300 - 1) = 0.5. The cast truncates toward zero, including for
// positions left of or above the window.
glm::vec2 GetCursorPosition()
{
    double cx = 0, cy = 0;
    int width = 1, height = 1;
    if (MainWindowExists()) {
        MainWindow& window = GetMainWindow();
        CurrentBackend().GetCursorPos(window.window, &cx, &cy);
        if (window.window)
            glfwGetFramebufferSize(window.window, &width, &height);
    }
    // The library's position is truncated to whole pixels first.
    const double x = static_cast<double>(static_cast<long long>(cx));
    const double y = static_cast<double>(static_cast<long long>(cy));
    return {static_cast<float>(x / (width * 0.5) - 1.0), static_cast<float>(-(y / (height * 0.5) - 1.0))};
}

// mouseWindow is kept. The mouse map is emptied, so no button is sampled until it is registered or
// asked for again.
void ResetInputState()
{
    keyStates.clear();
    keyTimes.clear();
    mouseStates.clear();
    capturedPresses.clear();
    mouseCaptured = false;
}
