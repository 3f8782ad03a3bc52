#include "platform/Gamepad.h"

#include <cmath>
#include <map>

#include <GLFW/glfw3.h>

#include "platform/Backend.h"
#include "base/Context.h"
#include "platform/Input.h"

namespace {

struct ButtonKey {
    int button;
    int key;
};

const ButtonKey kButtons[] = {
    {GLFW_GAMEPAD_BUTTON_A, GLFW_KEY_SPACE},          {GLFW_GAMEPAD_BUTTON_X, GLFW_KEY_F},
    {GLFW_GAMEPAD_BUTTON_Y, GLFW_KEY_R},              {GLFW_GAMEPAD_BUTTON_START, GLFW_KEY_ESCAPE},
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, GLFW_KEY_UP},       {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_KEY_DOWN},
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, GLFW_KEY_LEFT},   {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GLFW_KEY_RIGHT},
};

// A stick direction counts when the stick leans within 67.5 degrees of it:
// eight ways, like the keys.
constexpr float kEightWays = 0.38268343f; // cos 67.5 degrees

void StickKeys(const GLFWgamepadstate& pad, std::map<int, bool>& down)
{
    const float x = pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
    const float y = -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]; // the pad's y grows downwards
    const float length = std::sqrt(x * x + y * y);
    if (!(length >= kStickDeadZone))
        return;
    const float lean = kEightWays * length;
    down[GLFW_KEY_RIGHT] = down[GLFW_KEY_RIGHT] || x > lean;
    down[GLFW_KEY_LEFT] = down[GLFW_KEY_LEFT] || x < -lean;
    down[GLFW_KEY_UP] = down[GLFW_KEY_UP] || y > lean;
    down[GLFW_KEY_DOWN] = down[GLFW_KEY_DOWN] || y < -lean;
}

} // namespace

void UpdateGamepad()
{
    Backend& backend = CurrentBackend();
    GLFWgamepadstate pad{};
    std::map<int, bool> down;
    for (const ButtonKey& b : kButtons)
        down[b.key] = false;
    if (backend.GetGamepadState(&pad)) {
        for (const ButtonKey& b : kButtons)
            down[b.key] = down[b.key] || pad.buttons[b.button] == GLFW_PRESS;
        StickKeys(pad, down);
    }
    GLFWwindow* window = InputWindow();
    std::map<int, bool>& padHeld = Ctx().input->GamepadHeld();
    for (const auto& [key, now] : down) {
        const bool before = padHeld[key];
        if (now == before)
            continue;
        padHeld[key] = now;
        // The keyboard's own presses and releases stand.
        if (backend.GetKey(window, key) == GLFW_PRESS)
            continue;
        QueueKeyChange(key, now);
    }
}
