// The gamepad feeds the key states: its buttons press and release their keys,
// the left stick gives eight directions outside its dead zone, and the
// keyboard's own hold on a key stands when the pad lets go of it.
#include <set>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/Gamepad.h"
#include "platform/Input.h"
#include "support/ScriptedInput.h"

namespace {

const int kArrows[] = {GLFW_KEY_UP, GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT};

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override { input.gamepadConnected = true; }
    // One frame's input step after polling: the pad read, its changes taken.
    void Step()
    {
        UpdateGamepad();
        TakeKeyChanges();
        seen.clear();
        for (int key : kArrows)
            if (GetKeyState(key) == KEY_PRESSED || GetKeyState(key) == KEY_HELD)
                seen.insert(key);
    }
    void Age() { UpdateKeyStates(); }

    ScriptedInput input;
    std::set<int> seen;
};

TEST_F(GamepadTest, ButtonsPressHoldAndReleaseTheirKeys)
{
    const struct {
        int button, key;
    } buttons[] = {{GLFW_GAMEPAD_BUTTON_A, GLFW_KEY_SPACE},
                   {GLFW_GAMEPAD_BUTTON_X, GLFW_KEY_F},
                   {GLFW_GAMEPAD_BUTTON_Y, GLFW_KEY_R},
                   {GLFW_GAMEPAD_BUTTON_START, GLFW_KEY_ESCAPE},
                   {GLFW_GAMEPAD_BUTTON_DPAD_LEFT, GLFW_KEY_LEFT}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        input.gamepad.buttons[b.button] = GLFW_PRESS;
        Step();
        EXPECT_EQ(GetKeyState(b.key), KEY_PRESSED);
        Age();
        Step();
        EXPECT_EQ(GetKeyState(b.key), KEY_HELD) << "held, not pressed again";
        input.gamepad.buttons[b.button] = GLFW_RELEASE;
        Step();
        EXPECT_EQ(GetKeyState(b.key), KEY_RELEASED);
        Age();
        EXPECT_EQ(GetKeyState(b.key), KEY_NONE);
    }
}

TEST_F(GamepadTest, TheStickWalksEightWaysOutsideItsDeadZone)
{
    // The pad's y axis grows downwards.
    const struct {
        float x, y;
        std::set<int> keys;
    } cases[] = {
        {0.0f, 0.0f, {}},
        {0.2f, -0.2f, {}}, // 0.28 of a full tilt: inside the dead zone
        {1.0f, 0.0f, {GLFW_KEY_RIGHT}},
        {0.0f, -1.0f, {GLFW_KEY_UP}},
        {0.7f, -0.7f, {GLFW_KEY_RIGHT, GLFW_KEY_UP}},
        {-0.6f, 0.6f, {GLFW_KEY_LEFT, GLFW_KEY_DOWN}},
        {0.9f, -0.3f, {GLFW_KEY_RIGHT}}, // 18 degrees off: still straight right
        {0.3f, 0.9f, {GLFW_KEY_DOWN}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = c.x;
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = c.y;
        Step();
        EXPECT_EQ(seen, c.keys);
        Age();
        // Back to the centre: everything let go.
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.0f;
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 0.0f;
        Step();
        Age();
        EXPECT_TRUE(seen.empty());
    }
}

TEST_F(GamepadTest, TheKeyboardsHoldStandsAndAnUnpluggedPadLetsGo)
{
    // The keyboard holds right; the d-pad presses and lets go of it too.
    input.KeyDown(GLFW_KEY_RIGHT);
    TakeKeyChanges(); // the keyboard's press, where a window delivers it
    SetKeyState(GLFW_KEY_RIGHT, KEY_HELD);
    input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] = GLFW_PRESS;
    Step();
    EXPECT_EQ(GetKeyState(GLFW_KEY_RIGHT), KEY_HELD);
    input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] = GLFW_RELEASE;
    Step();
    EXPECT_EQ(GetKeyState(GLFW_KEY_RIGHT), KEY_HELD) << "the keyboard still holds it";
    input.KeyUp(GLFW_KEY_RIGHT);

    // A pad unplugged while it holds A: Space is let go.
    input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    Step();
    Age();
    input.gamepadConnected = false;
    Step();
    EXPECT_EQ(GetKeyState(GLFW_KEY_SPACE), KEY_RELEASED);
}

} // namespace
