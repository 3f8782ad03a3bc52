// Quick taps in the real frame loop at a low frame rate: an arrow pressed and
// let go between two polls still moves the menu highlight, once per tap.
#include <array>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "app/Engine.h"
#include "base/Context.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "menus/MenuNavigation.h"
#include "menus/MenuState.h"
#include "physics/ButtonComponent.h"
#include "render/Sprite.h"

namespace {

// Low enough that a quick tap (about 50 ms) fits between two polls.
constexpr double kSlowFrame = 1.0 / 14.0;

const std::array<const char*, 4> kMainMenuButtons = {"StartButton", "OptionsButton", "CreditsButton", "QuitButton"};

glm::vec3 ColourOf(const char* button)
{
    SpriteComponent* sprite = GetComponent<SpriteComponent>(PageEntity("MainMenu", button));
    const UniformValue* colour = sprite ? sprite->material.FindUniform("Color") : nullptr;
    return colour ? colour->As<glm::vec3>() : glm::vec3(-1.0f);
}

// The one highlighted button of the main menu, top first; -1 for none, -2
// for more than one.
int Highlighted(const glm::vec3& rest)
{
    int found = -1;
    for (int i = 0; i < static_cast<int>(kMainMenuButtons.size()); ++i) {
        if (ColourOf(kMainMenuButtons[i]) != rest * kButtonHoverTint)
            continue;
        found = found == -1 ? i : -2;
    }
    return found;
}

void TapDown(ScriptedInput& input)
{
    input.KeyDown(GLFW_KEY_DOWN);
    input.KeyUp(GLFW_KEY_DOWN);
}

TEST_F(MenuTest, ArrowTapsBetweenTwoPollsEachMoveTheHighlight)
{
    LoadShippedScene();
    const glm::vec3 rest = ColourOf("OptionsButton"); // as the scene has it, before any highlight
    ScriptedInput input(kSlowFrame);
    ASSERT_EQ(input.RunFrames(2), 2);

    input.At(input.frame, [&input] { TapDown(input); });
    ASSERT_EQ(input.RunFrames(3), 3);
    const int first = Highlighted(rest);
    ASSERT_GE(first, 0) << "a tap inside one poll moves the highlight";

    // Two taps inside one poll: two steps down, one per frame.
    input.At(input.frame, [&input] {
        TapDown(input);
        TapDown(input);
    });
    ASSERT_EQ(input.RunFrames(5), 5);
    EXPECT_EQ(Highlighted(rest), (first + 2) % 4);
}


// The highlight belongs to the engine: an engine made while the menu is up
// (each test makes one inside the binary's) navigates with its own and leaves
// the first one's where it was.
TEST_F(MenuTest, AnotherEnginesNavigationLeavesTheHighlightAlone)
{
    LoadShippedScene();
    const glm::vec3 rest = ColourOf("OptionsButton");
    ScriptedInput input(kSlowFrame);
    ASSERT_EQ(input.RunFrames(2), 2);
    input.At(input.frame, [&input] { TapDown(input); });
    ASSERT_EQ(input.RunFrames(3), 3);
    const int first = Highlighted(rest);
    ASSERT_GE(first, 0);
    {
        Engine other;
        ContextScope scope(other.GetContext());
        EXPECT_EQ(Menus().highlighted, -1);
        EXPECT_TRUE(Menus().highlightedWindow.empty());
        // No menu of its own scene to highlight in: it forgets its own highlight.
        NavigateMenus();
    }
    input.At(input.frame, [&input] { TapDown(input); });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(Highlighted(rest), (first + 1) % 4) << "one step on from where it was, not from the top";
}

} // namespace
