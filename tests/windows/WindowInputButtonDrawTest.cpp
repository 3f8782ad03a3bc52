// Title-bar buttons drawn over their window: the picture follows the state.
#include <gtest/gtest.h>

#include "display/MainWindow.h"
#include "support/GlContext.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowButton.h"
#include "windows/GameWindowManager.h"

namespace {

class WindowButtonDrawTest : public GlTest {
protected:
    void TearDown() override
    {
        if (GameWindowManager* manager = GameWindowManager::Instance())
            manager->DestroyAllWindows();
    }
};

} // namespace

TEST_F(WindowButtonDrawTest, EachStateShowsItsPictureAndHiddenButtonsAreNotDrawn)
{
    GameWindowManager& manager = GameWindowManager::Get();
    manager.DestroyAllWindows();
    GameWindow* window = manager.AddWindow(std::make_unique<GameWindow>("Box", glm::vec2(0.5f, 0.5f)));
    // A big button in the middle of the window, 0.5 wide: pixels 120..200 by 80..160.
    window->buttons.emplace_back(window, "Close.png", "Close_Over.png", "Close_Click.png",
                                 GameWindowButton::Callbacks{}, glm::vec2(0.0f), glm::vec2(0.5f), glm::vec2(0.0f));
    GameWindowButton& button = window->buttons.back();
    ASSERT_EQ(button.GetModelMatrix()[0][0], 0.5f);

    // The pictures' third texel column is the button's face: blue-grey at
    // rest, red under the cursor, dark red while pressed. Its centre lies
    // 2.5 / 16 of the width in: pixel 132 of 120..200.
    struct Case {
        int state;
        Rgba face;
    };
    const Case cases[] = {
        {BUTTON_NORMAL, {70, 88, 138, 255}},
        {BUTTON_OVER, {226, 38, 48, 255}},
        {BUTTON_CLICKED, {176, 26, 38, 255}},
    };
    for (const Case& c : cases) {
        button.state = c.state;
        manager.DrawWindows();
        const Rgba seen = ReadPixel(0, 132, 120);
        EXPECT_LE(ColourDistance(seen, c.face), 12) << "state " << c.state << ": " << seen;
    }
    button.visible = false;
    manager.DrawWindows();
    for (const Case& c : cases)
        EXPECT_GT(ColourDistance(ReadPixel(0, 132, 120), c.face), 60) << "hidden, state " << c.state;
}

TEST_F(WindowButtonDrawTest, TheCloseButtonSitsSquareOnTheTitleBarAtTheTopRight)
{
    GameWindowManager& manager = GameWindowManager::Get();
    GameWindow* window = manager.AddWindow(std::make_unique<GameWindow>("Box", glm::vec2(0.5f, 0.5f)));
    window->position = {-0.2f, 0.1f};
    GameWindowButton& close = AddCloseButton(*window);
    EXPECT_EQ(&close, &window->buttons.back());
    AddCloseButton(*window);
    EXPECT_EQ(window->buttons.size(), 2u) << "each call adds another";
    const glm::mat4 model = close.GetModelMatrix();
    // Anchor (1, 1) is the content's top-right corner; the offset lifts it onto the title bar.
    EXPECT_NEAR(model[3][0], 0.5f - 0.2f, 1e-6f);
    EXPECT_NEAR(model[3][1], 0.5f + 0.1f + 0.027f, 1e-6f);
    // 0.03 of half the width both ways: square in pixels on the 4:3 test screen.
    EXPECT_NEAR(model[0][0] * kTestWindowWidth, model[1][1] * kTestWindowHeight, 1e-4f);
    // Inside means within half a unit of the centre in the button's own space.
    const glm::vec2 centre(model[3][0], model[3][1]);
    EXPECT_TRUE(close.ContainsPoint(centre));
    EXPECT_TRUE(close.ContainsPoint(centre + glm::vec2(0.0149f, 0.0f)));
    EXPECT_FALSE(close.ContainsPoint(centre + glm::vec2(0.0151f, 0.0f)));
    EXPECT_TRUE(close.ContainsPoint(centre - glm::vec2(0.0f, 0.0199f)));
    EXPECT_FALSE(close.ContainsPoint(centre - glm::vec2(0.0f, 0.0201f)));
    // Its click closes the owner and nothing else.
    close.OnClick(close);
    EXPECT_FALSE(window->isOpen);
    EXPECT_FALSE(close.OnOver || close.OnOverEntry || close.OnOverExit || close.onHeld || close.onReleaseOver ||
                 close.onReleaseOut);
}
