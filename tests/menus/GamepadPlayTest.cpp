// The gamepad in the real frame loop on the shipped level: the stick walks
// the hunter (diagonals no faster), A brings the game window over him as
// Space does, and Start pauses.
#include <cmath>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "physics/PhysicsComponent.h"
#include "windows/Action.h"

namespace {

TEST_F(MenuTest, AGamepadWalksTheHunterAndPausesTheGame)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(5), 5);
    const float speed = GetComponent<CharacterControllerComponent>(Player())->moveSpeed;
    PhysicsComponent* body = GetComponent<PhysicsComponent>(Player());
    ASSERT_NE(body, nullptr);

    input.At(input.frame, [&input] {
        input.gamepadConnected = true;
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.8f;
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = -0.8f; // up and right
    });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_NEAR(body->velocity.x, speed / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(body->velocity.y, speed / std::sqrt(2.0f), 1e-4f);
    input.At(input.frame, [&input] {
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_X] = 0.0f;
        input.gamepad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y] = 0.0f;
    });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(body->velocity, glm::vec2(0.0f));

    // A: the game window glides over the hunter.
    ActionList().clear();
    input.At(input.frame, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS; });
    input.At(input.frame + 1, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE; });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(GameWindowFollows(Player()));

    // Start: paused, with the pause menu.
    input.At(input.frame, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_PRESS; });
    input.At(input.frame + 1, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_START] = GLFW_RELEASE; });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(IsWindowOpen("PauseMenuWindow"));
}

} // namespace
