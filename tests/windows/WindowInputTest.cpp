// Title-bar buttons, focus and dragging through the real frame loop, with a
// scripted mouse over the 320 x 240 test window.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "platform/Input.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowButton.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"
#include "windows/WindowsState.h"

namespace {

using Lines = std::vector<std::string>;

// Pixel positions in the 320 x 240 test window of a window at (0, 0) with
// relativeSize (0.5, 0.5): its content spans pixels 80..240 by 60..180.
constexpr double kCloseX = 235, kCloseY = 55;     // the close button, 5 pixels in from the corner
constexpr double kTitleX = 160, kTitleY = 54;     // the title bar above the content, (0, 0.55)
constexpr double kContentX = 120, kContentY = 150; // inside the content, (-0.25, -0.25)
constexpr double kBesideX = 20, kBesideY = 230;    // beside every window

class WindowInputTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
        GameWindowManager::Get().DestroyAllWindows();
    }
    void TearDown() override { GameWindowManager::Get().DestroyAllWindows(); }
    GameWindow* MakeWindow(const char* name, bool closeable)
    {
        GameWindow* window = GameWindowManager::Get().AddWindow(std::make_unique<GameWindow>(name, glm::vec2(0.5f, 0.5f)));
        if (closeable)
            AddCloseButton(*window);
        return window;
    }
    // One frame with the cursor at pixel (x, y) and the left button down or up.
    void Frame(double x, double y, bool down)
    {
        input.MoveCursor(x, y);
        if (down)
            input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
        else
            input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
        ASSERT_EQ(input.RunFrames(1), 1);
    }
    // The window-button lines logged since the capture began.
    Lines ButtonLines() const
    {
        Lines lines;
        for (const LoggedLine& line : capture.Lines())
            if (line.message.rfind("WindowButton::", 0) == 0)
                lines.push_back(line.message);
        return lines;
    }
    ScriptedInput input;
    LogCapture capture;
};

} // namespace

TEST_F(WindowInputTest, TheCloseButtonClosesOnThePressAndTheReleaseIsReportedOverOrOut)
{
    for (bool moveOff : {false, true}) {
        SCOPED_TRACE(moveOff ? "released off the button" : "released over it");
        GameWindow* window = MakeWindow("Box", true);
        GameWindowButton& close = window->buttons.front();
        capture.Clear();
        Frame(kCloseX, kCloseY, false);
        EXPECT_EQ(close.state, BUTTON_OVER);
        Frame(kCloseX, kCloseY, true);
        EXPECT_FALSE(window->isOpen) << "closed on the press";
        EXPECT_EQ(close.state, BUTTON_CLICKED);
        EXPECT_EQ(PressedWindowButton(), &close);
        EXPECT_EQ(DraggedWindow(), nullptr) << "a press on a button never drags";
        const double x = moveOff ? kContentX : kCloseX, y = moveOff ? kContentY : kCloseY;
        Frame(x, y, true);
        EXPECT_EQ(close.state, BUTTON_CLICKED) << "a pressed button keeps its picture while held";
        Frame(x, y, false);
        EXPECT_EQ(close.state, BUTTON_NORMAL);
        EXPECT_EQ(PressedWindowButton(), nullptr);
        if (moveOff)
            EXPECT_EQ(ButtonLines(), (Lines{"WindowButton::OnOverEntry()", "WindowButton::OnOver()",
                                            "WindowButton::OnClick()", "WindowButton::OnOverExit()",
                                            "WindowButton::onHeld()", "WindowButton::onReleaseOut()"}));
        else
            EXPECT_EQ(ButtonLines(), (Lines{"WindowButton::OnOverEntry()", "WindowButton::OnOver()",
                                            "WindowButton::OnClick()", "WindowButton::OnOver()",
                                            "WindowButton::onHeld()", "WindowButton::OnOver()",
                                            "WindowButton::onReleaseOver()"}));
        GameWindowManager::Get().DestroyAllWindows();
        ResetWindowInput();
    }
}

TEST_F(WindowInputTest, APressOnTheTitleBarFocusesAndDragsTheWindowInsideTheScreen)
{
    GameWindow* front = MakeWindow("Front", false);
    GameWindow* back = MakeWindow("Back", false);
    // Side by side: the back window's title bar is at pixel x 80.
    front->position = {0.5f, 0.0f};
    back->position = {-0.5f, 0.0f};
    Frame(kTitleX - 80, kTitleY, true);
    EXPECT_EQ(DraggedWindow(), back);
    EXPECT_EQ(GameWindowManager::Get().windows.front(), back) << "brought to the front";
    // Held: the window follows the cursor with the offset of the press.
    Frame(kTitleX - 40, kTitleY + 12, true);
    EXPECT_NEAR(back->position.x, -0.25f, 1e-5f);
    EXPECT_NEAR(back->position.y, -0.1f, 1e-5f);
    // Far right and far up: the content stays inside, the centre stops at 1 - 0.5.
    Frame(10000, -10000, true);
    EXPECT_FLOAT_EQ(back->position.x, 0.5f);
    EXPECT_FLOAT_EQ(back->position.y, 0.5f);
    Frame(-10000, 10000, true);
    EXPECT_FLOAT_EQ(back->position.x, -0.5f);
    EXPECT_FLOAT_EQ(back->position.y, -0.5f);
    // The release ends the drag; moving afterwards moves nothing.
    Frame(kBesideX, kBesideY, false);
    EXPECT_EQ(DraggedWindow(), nullptr);
    Frame(kTitleX, kTitleY, false);
    EXPECT_FLOAT_EQ(back->position.x, -0.5f);
    EXPECT_EQ(front->position, glm::vec2(0.5f, 0.0f)) << "the other window never moved";
}

TEST_F(WindowInputTest, PressesOnAClosedWindowOrBesideEveryWindowDoNothing)
{
    GameWindow* closed = MakeWindow("Closed", true);
    closed->isOpen = false;
    for (auto [x, y] : {std::pair{kTitleX, kTitleY}, std::pair{kBesideX, kBesideY}, std::pair{kCloseX, kCloseY}}) {
        Frame(x, y, true);
        EXPECT_EQ(DraggedWindow(), nullptr);
        EXPECT_EQ(PressedWindowButton(), nullptr);
        Frame(x, y, false);
    }
    EXPECT_TRUE(ButtonLines().empty());
}

TEST_F(WindowInputTest, WhilePausedAPressPressesButtonsButNeitherFocusesNorDrags)
{
    GameWindow* front = MakeWindow("Front", true);
    GameWindow* back = MakeWindow("Back", false);
    front->position = {-0.5f, 0.0f};
    back->position = {0.5f, 0.0f};
    ::Frame().paused = true;
    // The back window's title bar: no focus, no drag.
    Frame(kTitleX + 80, kTitleY, true);
    Frame(kTitleX, kTitleY + 40, true);
    EXPECT_EQ(DraggedWindow(), nullptr);
    EXPECT_EQ(GameWindowManager::Get().windows.front(), front);
    EXPECT_EQ(back->position, glm::vec2(0.5f, 0.0f));
    Frame(kTitleX, kTitleY, false);
    // The front window's close button, now at pixel x 160, still works.
    Frame(kCloseX - 80, kCloseY, true);
    EXPECT_FALSE(front->isOpen);
    EXPECT_EQ(PressedWindowButton(), &front->buttons.front());
}

TEST_F(WindowInputTest, WithWindowInputDisabledPressesAndDragsAreIgnoredButHoveringGoesOn)
{
    GameWindow* window = MakeWindow("Box", true);
    Windows().windowInputEnabled = false;
    Frame(kCloseX, kCloseY, false);
    Frame(kCloseX, kCloseY, true);
    EXPECT_TRUE(window->isOpen);
    EXPECT_EQ(PressedWindowButton(), nullptr);
    Frame(kCloseX, kCloseY, false);
    Frame(kTitleX, kTitleY, true);
    Frame(kTitleX + 40, kTitleY, true);
    EXPECT_EQ(DraggedWindow(), nullptr);
    EXPECT_EQ(window->position, glm::vec2(0, 0));
    EXPECT_EQ(ButtonLines(), (Lines{"WindowButton::OnOverEntry()", "WindowButton::OnOver()", "WindowButton::OnOver()",
                                    "WindowButton::OnOverExit()"}));

    // A press made before input was switched off is still held and released.
    Windows().windowInputEnabled = true;
    Frame(kCloseX, kCloseY, false);
    Frame(kCloseX, kCloseY, true);
    Windows().windowInputEnabled = false;
    capture.Clear();
    Frame(kCloseX, kCloseY, true);
    Frame(kCloseX, kCloseY, false);
    EXPECT_EQ(ButtonLines(), (Lines{"WindowButton::OnOver()", "WindowButton::onHeld()", "WindowButton::OnOver()",
                                    "WindowButton::onReleaseOver()"}));
    // And a drag that began before goes no further.
    Windows().windowInputEnabled = true;
    window->isOpen = true;
    Frame(kTitleX, kTitleY, true);
    ASSERT_EQ(DraggedWindow(), window);
    Windows().windowInputEnabled = false;
    Frame(kTitleX + 40, kTitleY, true);
    EXPECT_EQ(window->position, glm::vec2(0, 0));
}

TEST_F(WindowInputTest, DestroyedWindowsAreForgottenByTheInputState)
{
    MakeWindow("Box", true);
    Frame(kCloseX, kCloseY, true);
    ASSERT_NE(PressedWindowButton(), nullptr);
    ASSERT_NE(HoveredWindowButton(), nullptr);
    // A scene reload destroys the windows while the button is pressed and hovered.
    GameWindowManager::Get().DestroyAllWindows();
    capture.Clear();
    Frame(kCloseX, kCloseY, true);
    Frame(kCloseX, kCloseY, false);
    EXPECT_EQ(PressedWindowButton(), nullptr);
    EXPECT_EQ(HoveredWindowButton(), nullptr);
    EXPECT_TRUE(ButtonLines().empty());
}

// A reload (the scene cleared, its windows with it) while a window is being
// dragged: the drag ends with the old windows, and a new window, even at the
// old one's address, stays where it is made while the button is still held.
TEST_F(WindowInputTest, ADragBegunBeforeASceneReloadDoesNotCarryOver)
{
    MakeWindow("Box", false);
    Frame(kTitleX, kTitleY, true);
    ASSERT_NE(DraggedWindow(), nullptr);
    ClearScene();
    EXPECT_TRUE(GameWindowManager::Get().windows.empty()) << "the reload took the windows";
    EXPECT_EQ(DraggedWindow(), nullptr);
    EXPECT_EQ(CurrentCursorHit().window, nullptr);
    GameWindow* fresh = MakeWindow("Box", false);
    const glm::vec2 start = fresh->position;
    Frame(kTitleX + 40, kTitleY + 20, true);
    Frame(kTitleX + 80, kTitleY + 40, true);
    EXPECT_EQ(fresh->position, start);
    EXPECT_EQ(DraggedWindow(), nullptr);
}
