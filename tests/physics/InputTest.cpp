/*
 * Checks the key and mouse state machines. KeyStateTest feeds key events straight into the key
 * callback and ages them with UpdateKeyStates, so a key goes from pressed to held to released to
 * none. InputLoopTest needs a GL context and registered mouse buttons, and drives whole frames
 * through ScriptedInput, whose actions run at a given frame's poll. Mouse capture by the debug
 * overlay decides whether a press belongs to the game.
 */
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "display/MainWindow.h"
#include "physics/Input.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

namespace {

// Events are fed with no window, scancode or modifiers, so these tests need no display.
void Press(int key) { KeyCallback(nullptr, key, 0, GLFW_PRESS, 0); }
void Release(int key) { KeyCallback(nullptr, key, 0, GLFW_RELEASE, 0); }

class KeyStateTest : public ::testing::Test {
protected:
    // The key table persists between tests, so each test resets it first.
    void SetUp() override { ResetInputState(); }
};

class InputLoopTest : public GlTest {
protected:
    // Mouse buttons are registered after the reset. The close flag is cleared because the tests
    // below expect every scripted frame to run.
    void SetUp() override
    {
        GlTest::SetUp();
        ResetInputState();
        RegisterMouseButtons();
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    }
};

} // namespace

// Pressed and released before any poll, the key reads released at once and never pressed; one
// update later it is none.
TEST_F(KeyStateTest, PressAndReleaseInOnePollNeverReadAsPressed)
{
    Press(GLFW_KEY_E);
    Release(GLFW_KEY_E);
    EXPECT_EQ(GetKeyState(GLFW_KEY_E), KEY_RELEASED);
    UpdateKeyStates();
    EXPECT_EQ(GetKeyState(GLFW_KEY_E), KEY_NONE);
}

// Traced: the press reads pressed, two updates give held and held, the release reads released, and
// one more update gives none.
TEST_F(KeyStateTest, HeldThreeFramesThenReleased)
{
    LogCapture capture;
    Press(GLFW_KEY_W);
    std::vector<int> seen{GetKeyState(GLFW_KEY_W)};
    for (int i = 0; i < 2; ++i) {
        UpdateKeyStates();
        seen.push_back(GetKeyState(GLFW_KEY_W));
    }
    Release(GLFW_KEY_W);
    seen.push_back(GetKeyState(GLFW_KEY_W));
    UpdateKeyStates();
    seen.push_back(GetKeyState(GLFW_KEY_W));
    EXPECT_EQ(seen, (std::vector<int>{KEY_PRESSED, KEY_HELD, KEY_HELD, KEY_RELEASED, KEY_NONE}));
    // Pressed, the one ageing to held, released; the second held and the return to none are silent.
    std::vector<std::string> lines;
    for (const LoggedLine& line : capture.Lines())
        lines.push_back(line.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"W: pressed", "W: held", "W: released"}));
}

TEST_F(KeyStateTest, RepeatsAreIgnoredAndLabelsNameTheKey)
{
    LogCapture capture;
    KeyCallback(nullptr, GLFW_KEY_A, 0, GLFW_REPEAT, 0);
    EXPECT_TRUE(capture.Lines().empty());
    LogKeyState(GLFW_KEY_SPACE, KEY_NONE);
    // An unknown code is labelled by its decimal number: 0x241 gives "Key 577".
    LogKeyState(0x241, KEY_HELD); // low byte 'A', but no key
    // Low byte 0: a NUL in the log before.
    Press(GLFW_KEY_ESCAPE);
    Release(GLFW_KEY_LEFT);
    std::vector<std::string> lines;
    for (const LoggedLine& line : capture.Lines())
        lines.push_back(line.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"Space: removed", "Key 577: held", "Escape: pressed",
                                               "Left: released"}));
}

// IsKeyHeld only reads the table. GetKeyState returns a reference and makes a none entry for an
// unseen key.
TEST_F(KeyStateTest, IsKeyHeldAddsNothingGetKeyStateAddsNone)
{
    EXPECT_FALSE(IsKeyHeld(GLFW_KEY_Q));
    EXPECT_FALSE(IsKeyHeld(GLFW_KEY_Q)); // still unseen: no entry was made
    Press(GLFW_KEY_Q);
    EXPECT_FALSE(IsKeyHeld(GLFW_KEY_Q)) << "the first frame of a press is not held";
    UpdateKeyStates();
    EXPECT_TRUE(IsKeyHeld(GLFW_KEY_Q));
    EXPECT_EQ(GetKeyState(GLFW_KEY_Z), KEY_NONE);
    GetKeyState(GLFW_KEY_Z) = KEY_HELD; // callers may write through the reference
    EXPECT_TRUE(IsKeyHeld(GLFW_KEY_Z));
}

// The left button goes down at frame 0 and up at frame 2, and the samples at frames 1 to 4 read
// pressed, held, released, none. The D key is down from frame 0 to frame 3 and logs each of its
// three states once.
TEST_F(InputLoopTest, TheFrameLoopAgesKeysAndSamplesTheMouse)
{
    ScriptedInput input;
    LogCapture capture;
    std::vector<int> mouse;
    input.At(0, [&input] {
        input.KeyDown(GLFW_KEY_D);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    });
    // An action at frame n's poll sees what game logic of frame n saw.
    for (int f = 1; f <= 4; ++f)
        input.At(f, [&mouse] { mouse.push_back(GetMouseButtonState()); });
    input.At(2, [&input] { input.MouseUp(GLFW_MOUSE_BUTTON_LEFT); });
    input.At(3, [&input] { input.KeyUp(GLFW_KEY_D); });
    ASSERT_EQ(input.RunFrames(5), 5);
    EXPECT_EQ(mouse, (std::vector<int>{MOUSE_PRESSED, MOUSE_HELD, MOUSE_RELEASED, MOUSE_NONE}));
    std::vector<std::string> keyLines;
    for (const LoggedLine& line : capture.Lines())
        if (line.message.rfind("D: ", 0) == 0)
            keyLines.push_back(line.message);
    EXPECT_EQ(keyLines, (std::vector<std::string>{"D: pressed", "D: held", "D: released"}));
    EXPECT_EQ(GetKeyState(GLFW_KEY_D), KEY_NONE);
}

// The debug overlay captures the mouse: a press is the overlay's or the
// game's from the sample it begins in until its release.
TEST_F(InputLoopTest, APressKeepsTheOwnerItBeganWithUntilItsRelease)
{
    ScriptedInput input;
    // Each step sets the button and the capture, then polls once. "seen" is the state the game
    // should read after that poll.
    struct Step {
        bool down, captured;
        int seen;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"begun captured, the capture ends while it is held",
         {{true, true, MOUSE_NONE},
          {true, false, MOUSE_NONE},
          {true, false, MOUSE_NONE},
          {false, false, MOUSE_NONE},
          {true, false, MOUSE_PRESSED},
          {false, false, MOUSE_RELEASED}}},
        {"begun uncaptured, the capture starts while it is held",
         {{true, false, MOUSE_PRESSED},
          {true, true, MOUSE_HELD},
          {false, true, MOUSE_RELEASED},
          {true, true, MOUSE_NONE},
          {false, false, MOUSE_NONE}}},
        {"captured only while the button rests",
         {{false, true, MOUSE_NONE}, {true, false, MOUSE_PRESSED}, {true, true, MOUSE_HELD}}},
    };
    for (const Case& c : cases) {
        ResetInputState();
        RegisterMouseButtons();
        // Each case starts with the button up, so its first step begins a press.
        input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.down)
                input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
            else
                input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
            SetMouseCaptured(step.captured);
            UpdateMouseButtons();
            EXPECT_EQ(GetMouseButtonState(), step.seen) << c.name << ", step " << i;
        }
    }
    // Capture is switched off again so that later tests see the game owning the mouse.
    SetMouseCaptured(false);
}

// Unlike a key (see the first key test), a mouse press and release between two polls leave nothing
// behind: the next sample reads none.
TEST_F(InputLoopTest, AMouseClickBetweenTwoPollsIsNeverSeen)
{
    ScriptedInput input;
    std::vector<int> mouse;
    input.At(0, [&input] {
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
        input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
    });
    input.At(1, [&mouse] { mouse.push_back(GetMouseButtonState()); });
    input.RunFrames(2);
    EXPECT_EQ(mouse, (std::vector<int>{MOUSE_NONE}));
}

// The top-left pixel maps to (-1, 1), so y points up. Fractional positions are cut to whole pixels
// before mapping.
TEST_F(InputLoopTest, CursorCornersMapToNormalisedCoordinates)
{
    ScriptedInput input;
    struct Case {
        double x, y;
        float nx, ny;
    };
    const Case cases[] = {
        {0, 0, -1.f, 1.f},
        {kTestWindowWidth / 2.0, kTestWindowHeight / 2.0, 0.f, 0.f},
        {kTestWindowWidth / 2.0 + 0.9, kTestWindowHeight / 2.0 + 0.9, 0.f, 0.f}, // truncated to whole pixels
        {kTestWindowWidth, kTestWindowHeight, 1.f, -1.f},
    };
    for (const Case& c : cases) {
        input.MoveCursor(c.x, c.y);
        const glm::vec2 p = GetCursorPosition();
        EXPECT_FLOAT_EQ(p.x, c.nx) << c.x;
        EXPECT_FLOAT_EQ(p.y, c.ny) << c.y;
    }
}
