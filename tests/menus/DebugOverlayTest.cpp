// The F3 debug overlay in the real frame loop, checked on the presented
// frames: F3 shows and hides it, a click on it does not reach the game button
// beneath, a press begun on a panel stays the overlay's, and the collider
// outlines sit on the colliders.
#include <cstdlib>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "app/DebugOverlay.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "menus/MenuActions.h"
#include "physics/SquareColliderComponent.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// Pixels that differ between two frames in the top-left quarter.
int ChangedTopLeft(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    const MainWindow& main = GetMainWindow();
    int changed = 0;
    for (int y = main.height / 2; y < main.height; ++y)
        for (int x = 0; x < main.width / 2; ++x) {
            const size_t i = (static_cast<size_t>(y) * main.width + x) * 4;
            changed += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
        }
    return changed;
}

class DebugOverlayTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        if (ImGui::GetCurrentContext())
            fontScale = ImGui::GetIO().FontGlobalScale;
    }
    void TearDown() override
    {
        // The panels as the game shows them, for the next test.
        if (fontScale > 0.0f) {
            ImGui::GetIO().FontGlobalScale = fontScale;
            ImGui::SetWindowCollapsed("Scene", false);
            ImGui::SetWindowPos("Scene", ImVec2(10, 260));
        }
        MenuTest::TearDown();
    }
    float fontScale = 0.0f;
};

glm::vec2 ScreenPixel(glm::vec2 normalised)
{
    const MainWindow& main = GetMainWindow();
    return {(normalised.x + 1.0f) / 2.0f * main.width, (1.0f - normalised.y) / 2.0f * main.height};
}

TEST_F(DebugOverlayTest, F3ShowsAndHidesItAndItsClicksStayOffTheGame)
{
    LoadShippedScene();
    PresentedFrameInput input(kLevelFrame);
    ASSERT_EQ(input.RunFrames(3), 3);
    const std::vector<uint8_t> without = input.last;
    const MainWindow& main = GetMainWindow();

    PressAt(input, input.frame, GLFW_KEY_F3);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(DebugOverlayVisible());
    EXPECT_GT(ChangedTopLeft(without, input.last), main.width * main.height / 16) << "the overlay's panel shows";

    // The main menu's Start lies under the panel on this small screen: the
    // click is the overlay's, the menu stays.
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow"));
    EXPECT_FALSE(IsWindowOpen("GameWindow"));

    // F3 again, the pointer off the buttons: the frame is the menu's alone,
    // and the same click starts the game.
    input.At(input.frame, [&input] { input.MoveCursor(1, 1); });
    PressAt(input, input.frame, GLFW_KEY_F3);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(DebugOverlayVisible());
    EXPECT_EQ(ChangedTopLeft(without, input.last), 0);
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
}

// A press that begins on a panel (its title bar, or the hover border just
// outside its edge where ImGui resizes) and is dragged over a game window
// moves no window and clicks no button there; a press away from the overlay
// still does both.
TEST_F(DebugOverlayTest, APressBegunOnAPanelStaysTheOverlaysOverAGameWindow)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    // ImGui's own font size, so the frame panel leaves the bottom of this
    // small screen free; the scene panel folded up over the frame panel.
    ImGui::GetIO().FontGlobalScale = 1.0f;
    input.At(0, [&input] { input.MoveCursor(1, 1); });
    PressAt(input, 0, GLFW_KEY_F3);
    ASSERT_EQ(input.RunFrames(3), 3);
    ImGui::SetWindowCollapsed("Scene", true);
    ImGui::SetWindowPos("Scene", ImVec2(20, 60));
    ASSERT_EQ(input.RunFrames(2), 2);
    const ImGuiWindow* panel = ImGui::FindWindowByName("Frame");
    ASSERT_NE(panel, nullptr);
    const float bottom = panel->Pos.y + panel->Size.y;
    const MainWindow& main = GetMainWindow();
    ASSERT_LT(bottom, main.height - 30) << "no room below the panel";

    // The credits window, with its close button, in front: its title bar
    // begins a pixel below the panel, inside ImGui's hover border.
    OpenCredits();
    GameWindow* credits = GameWindowManager::Get().FindWindow("CreditsMenuWindow");
    ASSERT_NE(credits, nullptr);
    ASSERT_FALSE(credits->buttons.empty());
    const GameWindowManager& manager = GameWindowManager::Get();
    const float band = (1 - GameWindowManager::topUV) * (credits->relativeSize.y / 2 + manager.borderSize);
    const float bandPixels = band * main.height / 2;
    const float contentTop = bottom + 1 + bandPixels;
    const glm::vec2 start(0.0f, 1 - 2 * contentTop / main.height - credits->relativeSize.y);
    const float titleY = contentTop - bandPixels / 2;
    credits->position = start;
    const glm::mat4 closeModel = credits->buttons.front().GetModelMatrix();
    const glm::vec2 close = ScreenPixel({closeModel[3][0], closeModel[3][1]});
    const glm::vec2 panelTitle(160, panel->Pos.y + panel->TitleBarHeight() / 2);
    const glm::vec2 edge(100, bottom + 2);
    const glm::vec2 title(100, titleY);
    ASSERT_GT(titleY, bottom + 5) << "a title point outside the hover border";

    struct Case {
        const char* name;
        std::vector<glm::vec2> path; // pressed at the first point, released at the last
        bool moves, closes;
    };
    const Case cases[] = {
        {"panel title bar onto the window's title bar",
         {panelTitle, (panelTitle + title) / 2.0f, title, title + glm::vec2(30, 0), title + glm::vec2(60, 0)}, false,
         false},
        {"panel title bar onto the close button", {panelTitle, (panelTitle + close) / 2.0f, close, close}, false,
         false},
        {"just below the panel's edge along the window's title bar",
         {edge, edge + glm::vec2(30, 1), edge + glm::vec2(60, 1), edge + glm::vec2(90, 1)}, false, false},
        {"the window's title bar, away from the overlay",
         {title, title + glm::vec2(30, 0), title + glm::vec2(60, 0)}, true, false},
        {"the close button, away from the overlay", {close, close}, false, true},
    };
    for (const Case& c : cases) {
        credits->position = start;
        credits->isOpen = true;
        const int at = input.frame;
        for (size_t i = 0; i < c.path.size(); ++i)
            input.At(at + static_cast<int>(i), [&input, p = c.path[i], i] {
                input.MoveCursor(p.x, p.y);
                if (i == 0)
                    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
            });
        const int release = at + static_cast<int>(c.path.size());
        input.At(release, [&input] { input.MouseUp(GLFW_MOUSE_BUTTON_LEFT); });
        input.At(release + 1, [&input] { input.MoveCursor(1, 1); });
        ASSERT_EQ(input.RunFrames(static_cast<int>(c.path.size()) + 3), static_cast<int>(c.path.size()) + 3);
        const bool moved = glm::distance(credits->position, start) > 1e-4f;
        EXPECT_EQ(moved, c.moves) << c.name;
        EXPECT_EQ(!credits->isOpen, c.closes) << c.name;
        EXPECT_TRUE(IsWindowOpen("MainMenuWindow")) << c.name;
    }
}

TEST_F(DebugOverlayTest, TheHuntersOutlineSitsOnHisBox)
{
    LoadShippedScene();
    PresentedFrameInput input(kLevelFrame);
    ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(6), 6);
    const GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    SquareColliderComponent* box = GetComponent<SquareColliderComponent>(Player());
    ASSERT_NE(box, nullptr);
    // The middle of the box's left edge, in back-buffer rows (bottom up).
    const glm::vec2 lo = game->WorldToScreenPixels(glm::vec3(box->WorldMinCorner(), 0.0f));
    const glm::vec2 hi = game->WorldToScreenPixels(glm::vec3(box->WorldMaxCorner(), 0.0f));
    const int x = static_cast<int>(std::lround(std::min(lo.x, hi.x)));
    const int y = GetMainWindow().height - 1 - static_cast<int>(std::lround((lo.y + hi.y) / 2));
    auto pixel = [&](const std::vector<uint8_t>& frame, int px) {
        const size_t i = (static_cast<size_t>(y) * GetMainWindow().width + px) * 4;
        return glm::ivec3(frame[i], frame[i + 1], frame[i + 2]);
    };
    // Green where the outline's two-pixel line runs, near the edge.
    auto outlined = [&](const std::vector<uint8_t>& frame) {
        for (int px = x - 1; px <= x + 1; ++px) {
            const glm::ivec3 c = pixel(frame, px);
            if (c.g > 200 && c.r < 140 && c.b < 170)
                return true;
        }
        return false;
    };
    EXPECT_FALSE(outlined(input.last));

    SetDebugPanelsShown(false);
    SetColliderOutlines(true);
    PressAt(input, input.frame, GLFW_KEY_F3);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(outlined(input.last)) << "at " << x << ", " << y;
}

} // namespace
