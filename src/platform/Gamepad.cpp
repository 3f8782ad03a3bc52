#include "platform/Gamepad.h"

#include <cmath>
#include <map>
#include <vector>

#include <GLFW/glfw3.h>

#include "platform/Backend.h"
#include "base/Context.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"

namespace {

// The pad's own arrows and Enter, whatever the bindings, for the menus: the
// d-pad presses the arrow keys (unless bound to something other than
// walking) and A presses Enter.
struct ButtonKey {
    int button;
    int key;
};

const ButtonKey kFixedButtons[] = {
    {GLFW_GAMEPAD_BUTTON_DPAD_UP, GLFW_KEY_UP},       {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_KEY_DOWN},
    {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, GLFW_KEY_LEFT},   {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GLFW_KEY_RIGHT},
    {GLFW_GAMEPAD_BUTTON_A, GLFW_KEY_ENTER},
};

bool IsWalk(GameAction action)
{
    return action == GameAction::WalkUp || action == GameAction::WalkDown || action == GameAction::WalkLeft
        || action == GameAction::WalkRight;
}

// Each button the bindings give an action presses that action's key; the
// fixed ones press theirs too.
std::vector<ButtonKey> PadKeys(const KeyBindings& bindings)
{
    std::vector<ButtonKey> keys;
    for (int i = 0; i < kGameActionCount; ++i)
        keys.push_back({bindings.pad[i], bindings.keys[i]});
    for (const ButtonKey& fixed : kFixedButtons) {
        bool boundElsewhere = false;
        for (int i = 0; i < kGameActionCount; ++i)
            boundElsewhere = boundElsewhere || (bindings.pad[i] == fixed.button && !IsWalk(ActionAt(i))
                                                && fixed.key != GLFW_KEY_ENTER);
        if (!boundElsewhere)
            keys.push_back(fixed);
    }
    return keys;
}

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
    const std::vector<ButtonKey> padKeys = PadKeys(CurrentKeyBindings());
    for (const ButtonKey& b : padKeys)
        down[b.key] = false;
    // A key the pad pressed before a rebinding still goes up.
    for (const auto& [key, held] : Ctx().input->GamepadHeld())
        down[key] = false;
    if (backend.GetGamepadState(&pad)) {
        for (const ButtonKey& b : padKeys)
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
