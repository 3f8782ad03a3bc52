// Title-bar buttons drawn over their window: the picture follows the state.
#include <memory>
#include <string>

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
        SetScreenSizeOverride({0, 0});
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

// The close button of every closeable window's size (a hint pop-up, a
// dialog, a menu page) on the test screen and both 16:9 screens: square,
// inside the title band's inner rows (the outer tenth at the top and bottom
// is the frame's outline), as far from the content's right edge as from the
// band's top, so clear of the frame's corner.
TEST_F(WindowButtonDrawTest, TheCloseButtonSitsInsideTheTitleBarAtItsRightEnd)
{
    GameWindowManager& manager = GameWindowManager::Get();
    struct Case {
        glm::ivec2 screen;
        float height;  // of the screen
        float aspect;  // of the window's content, width over height
    };
    const Case cases[] = {
        {{kTestWindowWidth, kTestWindowHeight}, 0.2f, 208.0f / 72.0f},
        {{kTestWindowWidth, kTestWindowHeight}, 0.6667f, 4.0f / 3.0f},
        {{1280, 720}, 0.2f, 208.0f / 72.0f},
        {{1280, 720}, 0.31112f, 2.0f},
        {{1280, 720}, 0.6667f, 4.0f / 3.0f},
        {{1920, 1080}, 0.2f, 208.0f / 72.0f},
        {{1920, 1080}, 0.31112f, 2.0f},
        {{1920, 1080}, 0.6667f, 4.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SetScreenSizeOverride(c.screen);
        const glm::vec2 size(static_cast<float>(c.screen.x), static_cast<float>(c.screen.y));
        const std::string name = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + ", height " +
                                 std::to_string(c.height);
        GameWindow* window = manager.AddWindow(std::make_unique<GameWindow>(
            "Box", glm::vec2(c.height * c.aspect * size.y / size.x, c.height), c.screen));
        window->position = {-0.2f, 0.1f};
        GameWindowButton& close = AddCloseButton(*window);
        const glm::mat4 model = close.GetModelMatrix();
        // In top-down pixels.
        const glm::vec2 centre((model[3][0] + 1) / 2 * size.x, (1 - model[3][1]) / 2 * size.y);
        const glm::vec2 half(model[0][0] / 4 * size.x, model[1][1] / 4 * size.y);
        const float right = (window->position.x + window->relativeSize.x + 1) / 2 * size.x;
        const float top = (1 - window->position.y - window->relativeSize.y) / 2 * size.y;
        const float band = (1 - GameWindowManager::topUV) * (window->relativeSize.y / 2 + manager.borderSize) / 2 *
                           size.y;
        EXPECT_NEAR(half.x, half.y, 1e-3f) << name << ": square";
        EXPECT_GE(centre.y - half.y, top - 0.9f * band - 1e-3f) << name << ": below the band's top outline";
        EXPECT_LE(centre.y + half.y, top - 0.1f * band + 1e-3f) << name << ": above the content";
        EXPECT_LT(centre.x + half.x, right) << name << ": left of the frame's corner";
        EXPECT_NEAR(right - centre.x, top - centre.y, 1e-3f) << name << ": centred in the band's right end";
        // Inside means within half a unit of the centre in the button's own space.
        const glm::vec2 at(model[3][0], model[3][1]);
        const glm::vec2 corner(model[0][0] / 2, model[1][1] / 2);
        EXPECT_TRUE(close.ContainsPoint(at));
        EXPECT_TRUE(close.ContainsPoint(at + corner * 0.99f)) << name;
        EXPECT_FALSE(close.ContainsPoint(at + glm::vec2(corner.x * 1.01f, 0.0f))) << name;
        EXPECT_FALSE(close.ContainsPoint(at - glm::vec2(0.0f, corner.y * 1.01f))) << name;
        manager.DestroyAllWindows();
    }
    SetScreenSizeOverride({0, 0});

    GameWindow* window = manager.AddWindow(std::make_unique<GameWindow>("Box", glm::vec2(0.5f, 0.5f)));
    GameWindowButton& close = AddCloseButton(*window);
    EXPECT_EQ(&close, &window->buttons.back());
    AddCloseButton(*window);
    EXPECT_EQ(window->buttons.size(), 2u) << "each call adds another";
    // Its click closes the owner and nothing else.
    close.OnClick(close);
    EXPECT_FALSE(window->isOpen);
    EXPECT_FALSE(close.OnOver || close.OnOverEntry || close.OnOverExit || close.onHeld || close.onReleaseOver ||
                 close.onReleaseOut);
}
