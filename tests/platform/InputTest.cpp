// Key and mouse-button states: the input state stepped as the frame loop
// steps it (age, poll, take), and the real loop with scripted input. A change
// that comes in polling waits its turn, so no tap is lost at any frame rate.
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "display/MainWindow.h"
#include "platform/Input.h"
#include "platform/InputState.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

namespace {

// What one polling delivers: a key or button going down (true) or up.
using Poll = std::vector<bool>;

std::vector<std::string> Messages(const LogCapture& capture, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const LoggedLine& line : capture.Lines())
        if (line.message.rfind(prefix, 0) == 0)
            lines.push_back(line.message);
    return lines;
}

// One object stepped in the loop's order: the readers of a frame see the
// state after the polling before it.
class InputStateTest : public ::testing::Test {
protected:
    // Ageing (after drawing), polling, taking the changes: the state the next frame reads.
    int KeyFrame(int key, const Poll& poll)
    {
        input.AgeKeys();
        for (bool down : poll)
            input.QueueKeyChange(key, down, 0.0);
        input.TakeKeyChanges();
        return input.Key(key);
    }
    int ButtonFrame(int button, const Poll& poll, bool captured)
    {
        for (bool down : poll)
            input.QueueButtonChange(button, down);
        input.SetMouseCaptured(captured);
        input.TakeButtonChanges();
        return input.Button(button);
    }

    InputState input;
};

const bool kDown = true;
const bool kUp = false;

TEST_F(InputStateTest, EveryKeyChangeIsReadForOneFrameInTheOrderItCame)
{
    struct Case {
        const char* name;
        std::vector<Poll> polls; // one per frame
        std::vector<int> seen;   // what that frame's logic reads
    };
    const Case cases[] = {
        {"held three frames, then let go",
         {{kDown}, {}, {}, {kUp}, {}},
         {KEY_PRESSED, KEY_HELD, KEY_HELD, KEY_RELEASED, KEY_NONE}},
        {"a tap between two polls", {{kDown, kUp}, {}, {}}, {KEY_PRESSED, KEY_RELEASED, KEY_NONE}},
        {"press, release, press in one poll",
         {{kDown, kUp, kDown}, {}, {}, {}, {kUp}, {}},
         {KEY_PRESSED, KEY_RELEASED, KEY_PRESSED, KEY_HELD, KEY_RELEASED, KEY_NONE}},
        {"a tap in each of two polls in a row",
         {{kDown, kUp}, {kDown, kUp}, {}, {}, {}},
         {KEY_PRESSED, KEY_RELEASED, KEY_PRESSED, KEY_RELEASED, KEY_NONE}},
        {"a held key let go and pressed again between two polls",
         {{kDown}, {}, {kUp, kDown}, {}, {kUp}},
         {KEY_PRESSED, KEY_HELD, KEY_RELEASED, KEY_PRESSED, KEY_RELEASED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input = InputState();
        std::vector<int> seen;
        for (const Poll& poll : c.polls)
            seen.push_back(KeyFrame(GLFW_KEY_F, poll));
        EXPECT_EQ(seen, c.seen);
    }
}

TEST_F(InputStateTest, ATapLogsItsPressAndReleaseAndAHoldItsOneHeldLine)
{
    LogCapture capture;
    for (const Poll& poll : std::vector<Poll>{{kDown, kUp}, {}, {}})
        KeyFrame(GLFW_KEY_E, poll);
    for (const Poll& poll : std::vector<Poll>{{kDown}, {}, {}, {kUp}, {}})
        KeyFrame(GLFW_KEY_W, poll);
    // A tap is never held; the second held and the return to none are silent.
    EXPECT_EQ(Messages(capture, "E: "), (std::vector<std::string>{"E: pressed", "E: released"}));
    EXPECT_EQ(Messages(capture, "W: "), (std::vector<std::string>{"W: pressed", "W: held", "W: released"}));
}

TEST_F(InputStateTest, ChangesOfDifferentKeysKeepTheirOrder)
{
    // Down tapped, then Enter, all in one poll: the highlight must move
    // before Enter presses it, so Enter waits behind Down's release.
    input.QueueKeyChange(GLFW_KEY_DOWN, kDown, 0.0);
    input.QueueKeyChange(GLFW_KEY_DOWN, kUp, 0.0);
    input.QueueKeyChange(GLFW_KEY_ENTER, kDown, 0.0);
    input.QueueKeyChange(GLFW_KEY_A, kDown, 0.0);
    input.TakeKeyChanges();
    EXPECT_EQ(input.Key(GLFW_KEY_DOWN), KEY_PRESSED);
    EXPECT_EQ(input.Key(GLFW_KEY_ENTER), KEY_NONE);
    EXPECT_EQ(input.Key(GLFW_KEY_A), KEY_NONE);
    input.AgeKeys();
    input.TakeKeyChanges();
    EXPECT_EQ(input.Key(GLFW_KEY_DOWN), KEY_RELEASED);
    EXPECT_EQ(input.Key(GLFW_KEY_ENTER), KEY_PRESSED);
    EXPECT_EQ(input.Key(GLFW_KEY_A), KEY_PRESSED);
}

// Movement reads the times, not the states: a tap's length must be known in
// the frame after its polling, though its release is taken a frame later.
TEST_F(InputStateTest, KeyTimesAreKeptWhenTheChangeComesNotWhenItIsTaken)
{
    input.QueueKeyChange(GLFW_KEY_D, kDown, 2.00);
    input.QueueKeyChange(GLFW_KEY_D, kUp, 2.08);
    EXPECT_NEAR(input.DownSeconds(GLFW_KEY_D, 1.0, 3.0), 0.08, 1e-12);
    EXPECT_TRUE(input.DownAt(GLFW_KEY_D, 2.04));
    EXPECT_EQ(input.EdgesBetween({GLFW_KEY_D}, 1.0, 3.0), (std::vector<double>{2.00, 2.08}));
    input.TakeKeyChanges();
    input.ForgetTimesBefore(2.1);
    EXPECT_EQ(input.DownSeconds(GLFW_KEY_D, 1.0, 3.0), 0.0);
}

TEST_F(InputStateTest, IsHeldAddsNothingKeyAddsNone)
{
    EXPECT_FALSE(input.IsHeld(GLFW_KEY_Q));
    EXPECT_FALSE(input.IsHeld(GLFW_KEY_Q)); // still unseen: no entry was made
    KeyFrame(GLFW_KEY_Q, {kDown});
    EXPECT_FALSE(input.IsHeld(GLFW_KEY_Q)) << "the first frame of a press is not held";
    KeyFrame(GLFW_KEY_Q, {});
    EXPECT_TRUE(input.IsHeld(GLFW_KEY_Q));
    EXPECT_EQ(input.Key(GLFW_KEY_Z), KEY_NONE);
    input.Key(GLFW_KEY_Z) = KEY_HELD; // callers may write through the reference
    EXPECT_TRUE(input.IsHeld(GLFW_KEY_Z));
}

TEST_F(InputStateTest, EveryButtonChangeIsReadForOneFrameAndACapturedPressIsNeverTheGames)
{
    struct Step {
        Poll poll;
        bool captured;
        int seen;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a click between two polls",
         {{{kDown, kUp}, false, MOUSE_PRESSED}, {{}, false, MOUSE_RELEASED}, {{}, false, MOUSE_NONE}}},
        {"held, then let go",
         {{{kDown}, false, MOUSE_PRESSED},
          {{}, false, MOUSE_HELD},
          {{}, false, MOUSE_HELD},
          {{kUp}, false, MOUSE_RELEASED},
          {{}, false, MOUSE_NONE}}},
        {"press, release, press in one poll",
         {{{kDown, kUp, kDown}, false, MOUSE_PRESSED},
          {{}, false, MOUSE_RELEASED},
          {{}, false, MOUSE_PRESSED},
          {{}, false, MOUSE_HELD},
          {{kUp}, false, MOUSE_RELEASED}}},
        {"begun captured, the capture ends while it is held",
         {{{kDown}, true, MOUSE_NONE},
          {{}, false, MOUSE_NONE},
          {{kUp}, false, MOUSE_NONE},
          {{kDown}, false, MOUSE_PRESSED},
          {{kUp}, false, MOUSE_RELEASED}}},
        {"begun uncaptured, the capture starts while it is held",
         {{{kDown}, false, MOUSE_PRESSED},
          {{}, true, MOUSE_HELD},
          {{kUp}, true, MOUSE_RELEASED},
          {{kDown}, true, MOUSE_NONE},
          {{kUp}, false, MOUSE_NONE}}},
        {"a click between two polls while captured",
         {{{kDown, kUp}, true, MOUSE_NONE}, {{}, false, MOUSE_NONE}, {{kDown}, false, MOUSE_PRESSED}}},
    };
    for (const Case& c : cases) {
        input = InputState();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            EXPECT_EQ(ButtonFrame(GLFW_MOUSE_BUTTON_LEFT, step.poll, step.captured), step.seen)
                << c.name << ", step " << i;
        }
    }
}

TEST_F(InputStateTest, EachButtonKeepsItsOwnState)
{
    input.QueueButtonChange(GLFW_MOUSE_BUTTON_RIGHT, kDown);
    input.QueueButtonChange(GLFW_MOUSE_BUTTON_LEFT, kDown);
    input.TakeButtonChanges();
    input.QueueButtonChange(GLFW_MOUSE_BUTTON_RIGHT, kUp);
    input.TakeButtonChanges();
    EXPECT_EQ(input.Button(GLFW_MOUSE_BUTTON_RIGHT), MOUSE_RELEASED);
    EXPECT_EQ(input.Button(GLFW_MOUSE_BUTTON_LEFT), MOUSE_HELD);
    EXPECT_EQ(input.Button(GLFW_MOUSE_BUTTON_MIDDLE), MOUSE_NONE);
}

// The intro's frames take no changes: afterwards they stand as they ended,
// and a tap made during it is not replayed into the game's frames.
TEST_F(InputStateTest, SettledChangesLeaveEachKeyAndButtonAtItsLastChange)
{
    for (bool down : {kDown, kUp, kDown, kUp})
        input.QueueKeyChange(GLFW_KEY_ESCAPE, down, 0.0);
    input.QueueKeyChange(GLFW_KEY_SPACE, kDown, 0.0);
    input.QueueButtonChange(GLFW_MOUSE_BUTTON_LEFT, kDown);
    input.QueueButtonChange(GLFW_MOUSE_BUTTON_LEFT, kUp);
    input.SettleChanges();
    EXPECT_EQ(input.Key(GLFW_KEY_ESCAPE), KEY_RELEASED);
    EXPECT_EQ(input.Key(GLFW_KEY_SPACE), KEY_PRESSED);
    EXPECT_EQ(input.Button(GLFW_MOUSE_BUTTON_LEFT), MOUSE_RELEASED);
    EXPECT_EQ(KeyFrame(GLFW_KEY_ESCAPE, {}), KEY_NONE);
    EXPECT_EQ(ButtonFrame(GLFW_MOUSE_BUTTON_LEFT, {}, false), MOUSE_NONE);
}

TEST(KeyLogTest, RepeatsAreIgnoredAndLabelsNameTheKey)
{
    LogCapture capture;
    KeyCallback(nullptr, GLFW_KEY_A, 0, GLFW_REPEAT, 0);
    TakeKeyChanges();
    EXPECT_TRUE(capture.Lines().empty());
    LogKeyState(GLFW_KEY_SPACE, KEY_NONE);
    LogKeyState(0x241, KEY_HELD); // low byte 'A', but no key
    // Low byte 0: a NUL in the log before.
    KeyCallback(nullptr, GLFW_KEY_ESCAPE, 0, GLFW_PRESS, 0);
    KeyCallback(nullptr, GLFW_KEY_LEFT, 0, GLFW_RELEASE, 0);
    TakeKeyChanges();
    std::vector<std::string> lines;
    for (const LoggedLine& line : capture.Lines())
        lines.push_back(line.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"Space: removed", "Key 577: held", "Escape: pressed",
                                               "Left: released"}));
}

class InputLoopTest : public GlTest {};

TEST_F(InputLoopTest, TheFrameLoopAgesKeysAndTakesTheMouse)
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
    EXPECT_EQ(Messages(capture, "D: "), (std::vector<std::string>{"D: pressed", "D: held", "D: released"}));
    EXPECT_EQ(GetKeyState(GLFW_KEY_D), KEY_NONE);
}

// At 14 frames a second a quick tap often begins and ends between two polls.
TEST_F(InputLoopTest, ATapAndAClickBetweenTwoPollsAreEachReadPressedThenReleased)
{
    ScriptedInput input(1.0 / 14.0);
    std::vector<int> keys, buttons;
    input.At(0, [&input] {
        input.KeyDown(GLFW_KEY_F);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
        input.KeyUp(GLFW_KEY_F);
        input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
    });
    // Between two frames: what the next frame's logic reads.
    for (int f = 0; f < 3; ++f) {
        ASSERT_EQ(input.RunFrames(1), 1);
        keys.push_back(GetKeyState(GLFW_KEY_F));
        buttons.push_back(GetMouseButtonState());
    }
    EXPECT_EQ(keys, (std::vector<int>{KEY_PRESSED, KEY_RELEASED, KEY_NONE}));
    EXPECT_EQ(buttons, (std::vector<int>{MOUSE_PRESSED, MOUSE_RELEASED, MOUSE_NONE}));
}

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

} // namespace
