/*
 * Routes the window library's callbacks, the gamepad and the frame loop into the current context's
 * InputState, and stamps each key press or release with a time from the backend. The key callback
 * passes the event's scancode so the backend's key time source can match the waiting event;
 * changes the game makes itself pass -1 and get the backend's own time. The cursor is converted
 * from window pixels into normalised coordinates using the framebuffer size.
 */
#include "platform/Input.h"

#include <GLFW/glfw3.h>

#include "platform/Backend.h"
#include "base/Context.h"
#include "platform/PlatformEvents.h"

namespace {

InputState& State() { return *Ctx().input; }

} // namespace

GLFWwindow* InputWindow()
{
    const PlatformEvents* events = Ctx().platformEvents;
    // Null when there is no PlatformEvents or no callback assigned to it, so every reader below
    // falls back to reading nothing.
    return events && events->inputWindow ? events->inputWindow() : nullptr;
}

void KeyCallback(GLFWwindow*, int key, int scancode, int action, int)
{
    // GLFW_REPEAT is dropped here, so holding a key adds no new edge or queued change.
    if (action != GLFW_PRESS && action != GLFW_RELEASE)
        return;
    const bool down = action == GLFW_PRESS;
    State().QueueKeyChange(key, down, CurrentBackend().KeyEventTime(scancode, down));
}

void MouseButtonCallback(GLFWwindow*, int button, int action, int)
{
    if (action == GLFW_PRESS || action == GLFW_RELEASE)
        State().QueueButtonChange(button, action == GLFW_PRESS);
}

// A scancode of -1 marks a change the game made, so no key time source is asked.
void QueueKeyChange(int key, bool down) { State().QueueKeyChange(key, down, CurrentBackend().KeyEventTime(-1, down)); }

void TakeKeyChanges() { State().TakeKeyChanges(); }

void SettleInputChanges() { State().SettleChanges(); }

void SetKeyState(int key, int state)
{
    State().SetKey(key, state, CurrentBackend().KeyEventTime(-1, state == KEY_PRESSED));
}

void UpdateKeyStates()
{
    // Movement has read the presses up to the last polling.
    State().ForgetTimesBefore(CurrentBackend().LastPollTime());
    // Aging runs after the old times are dropped.
    State().AgeKeys();
}

int& GetKeyState(int key) { return State().Key(key); }
bool IsKeyHeld(int key) { return State().IsHeld(key); }

double KeyDownSeconds(int key, double from, double to) { return State().DownSeconds(key, from, to); }
bool KeyDownAt(int key, double time) { return State().DownAt(key, time); }

std::vector<double> KeyEdgesBetween(const std::vector<int>& keys, double from, double to)
{
    return State().EdgesBetween(keys, from, to);
}

void ForgetKeyTimesBefore(double time) { State().ForgetTimesBefore(time); }

void UpdateMouseButtons() { State().TakeButtonChanges(); }
void SetMouseCaptured(bool captured) { State().SetMouseCaptured(captured); }
int& GetMouseButtonStateOf(int button) { return State().Button(button); }
int GetMouseButtonState() { return GetMouseButtonStateOf(GLFW_MOUSE_BUTTON_LEFT); }

glm::vec2 GetCursorPosition()
{
    double cx = 0, cy = 0;
    // These defaults keep the divisor nonzero without a window: the cursor then reads (0, 0),
    // which maps to (-1, 1).
    int width = 1, height = 1;
    if (GLFWwindow* window = InputWindow()) {
        CurrentBackend().GetCursorPos(window, &cx, &cy);
        glfwGetFramebufferSize(window, &width, &height);
    }
    // The library's position is truncated to whole pixels first.
    const double x = static_cast<double>(static_cast<long long>(cx));
    const double y = static_cast<double>(static_cast<long long>(cy));
    // For example, with a width of 800 and x = 400, 400 / 400 - 1 gives 0; with a height of 600
    // and y = 0, -(0 - 1) gives 1, the top.
    return {static_cast<float>(x / (width * 0.5) - 1.0), static_cast<float>(-(y / (height * 0.5) - 1.0))};
}
