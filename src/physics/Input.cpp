#include "physics/Input.h"

#include <map>
#include <set>
#include <string>

#include <GLFW/glfw3.h>

#include "base/Backend.h"
#include "base/KeyName.h"
#include "base/Log.h"
#include "display/MainWindow.h"

namespace {
std::map<int, int> keyStates;
std::map<int, int> mouseStates;
GLFWwindow* mouseWindow = nullptr;
bool mouseCaptured = false;
// Buttons held down in a press that began captured.
std::set<int> capturedPresses;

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
    for (int button : {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_MOUSE_BUTTON_RIGHT})
        mouseStates.emplace(button, MOUSE_NONE);
}

void KeyCallback(GLFWwindow*, int key, int, int action, int)
{
    if (action == GLFW_PRESS)
        SetKeyState(key, KEY_PRESSED);
    else if (action == GLFW_RELEASE)
        SetKeyState(key, KEY_RELEASED);
}

void SetKeyState(int key, int state)
{
    keyStates[key] = state;
    LogKeyState(key, state);
}

void LogKeyState(int key, int state)
{
    Log(KeyName(key) + StateLabel(state));
}

void UpdateKeyStates()
{
    for (auto& [key, state] : keyStates) {
        if (state == KEY_RELEASED) {
            state = KEY_NONE;
        } else if (state == KEY_PRESSED) {
            state = KEY_HELD;
            LogKeyState(key, state);
        }
    }
}

int& GetKeyState(int key) { return keyStates[key]; }

bool IsKeyHeld(int key)
{
    auto it = keyStates.find(key);
    return it != keyStates.end() && it->second == KEY_HELD;
}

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

int& GetMouseButtonStateOf(int button) { return mouseStates[button]; }
int GetMouseButtonState() { return GetMouseButtonStateOf(GLFW_MOUSE_BUTTON_LEFT); }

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

void ResetInputState()
{
    keyStates.clear();
    mouseStates.clear();
    capturedPresses.clear();
    mouseCaptured = false;
}
