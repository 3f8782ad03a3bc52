// How the sub-menus and hint pop-ups sit on the screen, read from the
// presented frames: every close button lies inside its window's title bar,
// and the options dialog hides whole any main-menu button it overlaps.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "menus/MenuActions.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowButton.h"
#include "windows/GameWindowManager.h"

namespace {

// Pixels where two frames differ, as top-down pixel centres.
std::vector<glm::vec2> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    const MainWindow& main = GetMainWindow();
    std::vector<glm::vec2> out;
    for (int row = 0; row < main.height; ++row)
        for (int x = 0; x < main.width; ++x) {
            const size_t i = (static_cast<size_t>(row) * main.width + x) * 4;
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2])
                out.emplace_back(x + 0.5f, main.height - 1 - row + 0.5f);
        }
    return out;
}

TEST_F(MenuTest, EveryCloseButtonSitsInsideItsTitleBar)
{
    LoadShippedScene();
    // The sub-menus get their close button when first opened; the hints have
    // theirs from the scene.
    OpenOptions();
    OpenCredits();
    OpenHowToPlay();
    OpenQuitConfirm();
    GameWindowManager& manager = GameWindowManager::Get();
    std::vector<GameWindow*> closeable;
    for (GameWindow* window : manager.windows)
        if (!window->buttons.empty())
            closeable.push_back(window);
    std::vector<std::string> names;
    for (const GameWindow* window : closeable)
        names.push_back(window->name);
    for (const char* name : {"OptionMenuWindow", "CreditsMenuWindow", "HowToPlayMenuWindow", "QuitConfirmMenuWindow",
                             "Hint_Walk"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " has no close button";

    const MainWindow& main = GetMainWindow();
    PresentedFrameInput input;
    for (GameWindow* window : closeable) {
        for (GameWindow* w : manager.windows)
            w->isOpen = w == window;
        // Centred: a hint's own place is off this narrow screen's right edge.
        window->position = glm::vec2(0.0f);
        GameWindowButton& close = window->buttons.front();
        ASSERT_EQ(input.RunFrames(2), 2);
        const std::vector<uint8_t> shown = input.last;
        close.visible = false;
        ASSERT_EQ(input.RunFrames(2), 2);
        close.visible = true;
        // The title band's inner rows (its top and bottom tenth are the
        // frame's outline) over the content's width, in top-down pixels.
        const float band = (1 - GameWindowManager::topUV) * (window->relativeSize.y / 2 + manager.borderSize) * main.height / 2;
        const float top = (1 - (window->position.y + window->relativeSize.y)) / 2 * main.height;
        const float left = (window->position.x - window->relativeSize.x + 1) / 2 * main.width;
        const float right = (window->position.x + window->relativeSize.x + 1) / 2 * main.width;
        const std::vector<glm::vec2> drawn = Differences(shown, input.last);
        EXPECT_FALSE(drawn.empty()) << window->name << ": no close button drawn";
        int outside = 0;
        for (const glm::vec2& p : drawn)
            outside += p.x < left || p.x > right || p.y < top - 0.9f * band || p.y > top - 0.1f * band;
        EXPECT_EQ(outside, 0) << window->name << ": " << outside << " of " << drawn.size()
                              << " close-button pixels lie outside the title bar (" << left << ".." << right << " by "
                              << top - 0.9f * band << ".." << top - 0.1f * band << ")";
    }
}

TEST_F(MenuTest, TheOptionsDialogHidesWholeEveryMenuButtonItOverlaps)
{
    LoadShippedScene();
    OpenOptions();
    GameWindow* options = GameWindowManager::Get().FindWindow("OptionMenuWindow");
    ASSERT_NE(options, nullptr);
    PresentedFrameInput input;
    // The pixels a button adds to the frame, with the dialog open or not.
    auto buttonPixels = [&input, options](Entity* button, bool dialog) {
        options->isOpen = dialog;
        EXPECT_EQ(input.RunFrames(2), 2);
        const std::vector<uint8_t> with = input.last;
        button->SetActive(false);
        EXPECT_EQ(input.RunFrames(2), 2);
        button->SetActive(true);
        return Differences(with, input.last).size();
    };
    for (const char* name : {"StartButton", "OptionsButton", "CreditsButton", "QuitButton"}) {
        Entity* button = PageEntity("MainMenu", name);
        ASSERT_NE(button, nullptr) << name;
        const size_t alone = buttonPixels(button, false);
        const size_t behind = buttonPixels(button, true);
        EXPECT_GT(alone, 0u) << name;
        EXPECT_TRUE(behind == 0 || behind == alone)
            << name << ": " << behind << " of its " << alone << " pixels show beside the options dialog";
    }
}

} // namespace
