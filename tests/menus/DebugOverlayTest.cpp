// The F3 debug overlay in the real frame loop, checked on the presented
// frames: F3 shows and hides it, a click on it does not reach the game button
// beneath, and the collider outlines sit on the colliders.
#include <cstdlib>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "app/DebugOverlay.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "physics/SquareColliderComponent.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// Keeps the last presented frame, read from the back buffer before the swap.
class RecordingInput : public ScriptedInput {
public:
    RecordingInput() : ScriptedInput(kLevelFrame) {}
    void SwapBuffers(GLFWwindow* window) override
    {
        const MainWindow& main = GetMainWindow();
        last = ReadPixels(0, 0, 0, main.width, main.height);
        ScriptedInput::SwapBuffers(window);
    }
    std::vector<uint8_t> last;
};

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
    void TearDown() override
    {
        ResetDebugOverlay();
        MenuTest::TearDown();
    }
};

TEST_F(DebugOverlayTest, F3ShowsAndHidesItAndItsClicksStayOffTheGame)
{
    LoadShippedScene();
    RecordingInput input;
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

TEST_F(DebugOverlayTest, TheHuntersOutlineSitsOnHisBox)
{
    LoadShippedScene();
    RecordingInput input;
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
