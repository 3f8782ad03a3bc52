// The gamepad in the real frame loop on the shipped level: the stick walks
// the hunter (diagonals no faster), A brings the game window over him as
// Space does, and Start pauses; the arrows (the pad's d-pad) move a highlight
// over the front menu's buttons and A or Enter presses it.
#include <cmath>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "menus/MenuActions.h"
#include "physics/ButtonComponent.h"
#include "physics/PhysicsComponent.h"
#include "render/Sprite.h"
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
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(IsWindowOpen("PauseMenuWindow"));
}

} // namespace

namespace {

glm::vec3 ColourOf(const char* page, const char* button)
{
    SpriteComponent* sprite = GetComponent<SpriteComponent>(PageEntity(page, button));
    const UniformValue* colour = sprite ? sprite->material.FindUniform("Color") : nullptr;
    return colour ? colour->As<glm::vec3>() : glm::vec3(-1.0f);
}

TEST_F(MenuTest, TheArrowsMoveAHighlightOverTheFrontMenuAndThePadPressesIt)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    ASSERT_EQ(input.RunFrames(2), 2);
    const glm::vec3 rest = ColourOf("MainMenu", "OptionsButton");
    // Down twice: Start, then Options lights up as under the pointer.
    PressAt(input, input.frame, GLFW_KEY_DOWN);
    PressAt(input, input.frame + 3, GLFW_KEY_DOWN);
    ASSERT_EQ(input.RunFrames(6), 6);
    EXPECT_EQ(ColourOf("MainMenu", "OptionsButton"), rest * kButtonHoverTint);
    EXPECT_EQ(ColourOf("MainMenu", "StartButton"), rest) << "one highlight at a time";

    // The pad's A presses it: the options dialog is the front menu now.
    input.At(input.frame, [&input] {
        input.gamepadConnected = true;
        input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    });
    input.At(input.frame + 1, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE; });
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_TRUE(IsWindowOpen("OptionMenuWindow"));
    EXPECT_EQ(ColourOf("MainMenu", "OptionsButton"), rest) << "the highlight went with the press";

    // Its two buttons side by side: right from nothing is Sound On, again Sound Off; Enter presses.
    PressAt(input, input.frame, GLFW_KEY_RIGHT);
    PressAt(input, input.frame + 3, GLFW_KEY_RIGHT);
    PressAt(input, input.frame + 6, GLFW_KEY_ENTER);
    ASSERT_EQ(input.RunFrames(9), 9);
    EXPECT_TRUE(Audio().sfxGroup->IsMuted());
    SoundOn();
}

} // namespace
