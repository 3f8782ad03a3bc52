// The menus of the shipped scene in the real frame loop: buttons clicked
// through their windows with the scripted cursor, keys pressed by frame.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// Returns whatever the manager finds under that name; the tests dereference it, so each name used
// must exist in the shipped scene.
GameWindow* Window(const char* name) { return GameWindowManager::Get().FindWindow(name); }

// Both groups must be paused for this to hold, and both unpaused for GroupsRunning, so a
// half-paused state fails both checks.
bool GroupsPaused() { return Audio().sfxGroup->IsPaused() && Audio().musicGroup->IsPaused(); }
bool GroupsRunning() { return !Audio().sfxGroup->IsPaused() && !Audio().musicGroup->IsPaused(); }

} // namespace

TEST_F(MenuTest, StartOpensTheGameWindowAndClosesTheMainMenu)
{
    LoadShippedScene();
    Entity* player = FindEntity("PlayerCharacter");
    ASSERT_NE(player, nullptr);
    // On the title screen the player is not yet active.
    EXPECT_FALSE(player->IsActive());

    ScriptedInput input;
    // Scheduled at frame 1, the click is acted on in frame 2, so after frames 0 and 1 nothing has
    // changed yet.
    ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow"));
    EXPECT_FALSE(IsWindowOpen("GameWindow"));

    ASSERT_EQ(input.RunFrames(1), 1); // the click's frame
    EXPECT_FALSE(IsWindowOpen("MainMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    // The game window opens at its start position.
    EXPECT_EQ(Window("GameWindow")->position, Window("GameWindow")->startPosition);
    EXPECT_TRUE(player->IsActive());
    EXPECT_FALSE(Frame().paused);
}

TEST_F(MenuTest, EscapeTogglesThePauseMenuTheSoundAndTheClock)
{
    LoadShippedScene();
    // A fixed step of 0.02 s, so deltaTime can be compared against the scripted value.
    ScriptedInput input(0.02);
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "StartButton");
    PressAt(input, 4, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(5), 5);
    ASSERT_TRUE(IsWindowOpen("GameWindow"));
    EXPECT_FALSE(Frame().paused);
    // Before the pause, the clock advances by the scripted 0.02 s each frame.
    EXPECT_NEAR(Frame().deltaTime, 0.02, 1e-9);

    ASSERT_EQ(input.RunFrames(1), 1); // Escape's frame
    GameWindow* pauseMenu = Window("PauseMenuWindow");
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(pauseMenu->isOpen);
    EXPECT_TRUE(pauseMenu->isOnTop);
    // Index 0 is the front of the window stack, so the pause menu lies over the still-open game
    // window.
    EXPECT_EQ(StackIndex(pauseMenu), 0);
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    EXPECT_TRUE(GroupsPaused());
    // While paused, deltaTime is exactly zero.
    EXPECT_EQ(Frame().deltaTime, 0.0);

    // Held, the key does nothing more; the clock stands still.
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_TRUE(Frame().paused);
    EXPECT_EQ(Frame().deltaTime, 0.0);

    // A fresh press at the current frame; two frames later the pause is undone and both groups
    // play again.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_FALSE(Frame().paused);
    EXPECT_FALSE(pauseMenu->isOpen);
    EXPECT_TRUE(GroupsRunning());
    EXPECT_NEAR(Frame().deltaTime, 0.02, 1e-9);
}

TEST_F(MenuTest, EscapeOnTheTitleScreenPausesAboveTheMainMenu)
{
    LoadShippedScene();
    ScriptedInput input;
    // Escape works before any game has started.
    PressAt(input, 0, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(Frame().paused);
    GameWindow* pauseMenu = Window("PauseMenuWindow");
    GameWindow* mainMenu = Window("MainMenuWindow");
    EXPECT_TRUE(pauseMenu->isOpen);
    EXPECT_TRUE(mainMenu->isOpen);
    EXPECT_EQ(StackIndex(pauseMenu), 0);
    // A smaller index is further forward, so the pause menu sits in front of the main menu.
    EXPECT_LT(StackIndex(pauseMenu), StackIndex(mainMenu));
}

TEST_F(MenuTest, EscapeWhilePausedClosesTheSubMenusFirstThenResumes)
{
    LoadShippedScene();
    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "StartButton");
    PressAt(input, 4, GLFW_KEY_ESCAPE);
    // Options is clicked at frame 7, after the Escape of frame 4 has opened the pause menu.
    ClickAt(input, 7, "PauseMenuWindow", "PauseMenu", "OptionsButton");
    ASSERT_EQ(input.RunFrames(10), 10);
    ASSERT_TRUE(Frame().paused);
    ASSERT_TRUE(IsWindowOpen("OptionMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("PauseMenuWindow"));

    // The first Escape only closes the options menu; the game stays paused.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(IsWindowOpen("OptionMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("PauseMenuWindow"));
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(GroupsPaused());

    // With no sub-menu left open, the next Escape resumes.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(IsWindowOpen("PauseMenuWindow"));
    EXPECT_FALSE(Frame().paused);
    EXPECT_TRUE(GroupsRunning());
}

TEST_F(MenuTest, EscapeWhilePausedClosesEverySubMenu)
{
    LoadShippedScene();
    ScriptedInput input;
    PressAt(input, 0, GLFW_KEY_ESCAPE);
    // Three sub-menus are opened from the pause menu, three frames apart, so each click lands
    // after the one before has been served.
    ClickAt(input, 3, "PauseMenuWindow", "PauseMenu", "HowToPlayButton");
    ClickAt(input, 6, "PauseMenuWindow", "PauseMenu", "CreditsButton");
    ClickAt(input, 9, "PauseMenuWindow", "PauseMenu", "QuitButton");
    ASSERT_EQ(input.RunFrames(12), 12);
    for (const char* name : {"HowToPlayMenuWindow", "CreditsMenuWindow", "QuitConfirmMenuWindow"})
        EXPECT_TRUE(IsWindowOpen(name)) << name;
    // The newest sub-menu is in front of the others, behind the pause menu.
    EXPECT_EQ(StackIndex(Window("QuitConfirmMenuWindow")), 1);

    // A single Escape closes all three sub-menus at once and leaves the pause menu.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(2), 2);
    for (const char* name : {"HowToPlayMenuWindow", "CreditsMenuWindow", "QuitConfirmMenuWindow"})
        EXPECT_FALSE(IsWindowOpen(name)) << name;
    EXPECT_TRUE(IsWindowOpen("PauseMenuWindow"));
    EXPECT_TRUE(Frame().paused);
}

TEST_F(MenuTest, MainMenuFromThePauseMenuStaysPausedUntilStart)
{
    LoadShippedScene();
    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "StartButton");
    PressAt(input, 4, GLFW_KEY_ESCAPE);
    // Going back to the main menu closes the pause menu but keeps the game paused.
    ClickAt(input, 7, "PauseMenuWindow", "PauseMenu", "MainMenuButton");
    ASSERT_EQ(input.RunFrames(12), 12);
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow"));
    EXPECT_FALSE(IsWindowOpen("PauseMenuWindow"));
    // The main menu comes up in front of the game window, which stays open.
    EXPECT_LT(StackIndex(Window("MainMenuWindow")), StackIndex(Window("GameWindow")));
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(GroupsPaused());
    EXPECT_EQ(Frame().deltaTime, 0.0);

    // Start from this main menu is what resumes the game.
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(Frame().paused);
    EXPECT_TRUE(GroupsRunning());
    EXPECT_FALSE(IsWindowOpen("MainMenuWindow"));
    EXPECT_FALSE(IsWindowOpen("PauseMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    // deltaTime is positive again once the clock runs.
    EXPECT_GT(Frame().deltaTime, 0.0);
}

TEST_F(MenuTest, CreditsAlwaysOpenOnThePeoplePage)
{
    LoadShippedScene();
    Entity* people = FindEntity("CreditsPeopleImage");
    Entity* copyright = FindEntity("CreditsCopyrightImage");
    ASSERT_NE(people, nullptr);
    ASSERT_NE(copyright, nullptr);

    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "CreditsButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    GameWindow* credits = Window("CreditsMenuWindow");
    ASSERT_TRUE(credits->isOpen);
    EXPECT_EQ(StackIndex(credits), 0);
    EXPECT_TRUE(people->IsActive());
    EXPECT_FALSE(copyright->IsActive());

    ClickAt(input, input.frame, "CreditsMenuWindow", "CreditsMenu", "NextButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(people->IsActive());
    EXPECT_TRUE(copyright->IsActive());

    // Closed on the copyright page and opened again: the people page.
    credits->isOpen = false;
    // The window was closed directly through isOpen; reopening it must still reset the pages.
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "CreditsButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(credits->isOpen);
    EXPECT_TRUE(people->IsActive());
    EXPECT_FALSE(copyright->IsActive());
    // Opening twice left one close button on the title bar.
    EXPECT_EQ(credits->buttons.size(), 1u);

    // The copyright page's own button leads back.
    ClickAt(input, input.frame, "CreditsMenuWindow", "CreditsMenu", "NextButton");
    ClickAt(input, input.frame + 3, "CreditsMenuWindow", "CreditsMenu", "BackButton");
    ASSERT_EQ(input.RunFrames(6), 6);
    EXPECT_TRUE(people->IsActive());
    EXPECT_FALSE(copyright->IsActive());
}

TEST_F(MenuTest, QuitConfirmationNoClosesItYesEndsTheLoop)
{
    LoadShippedScene();
    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "QuitButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    ASSERT_TRUE(IsWindowOpen("QuitConfirmMenuWindow"));
    EXPECT_EQ(StackIndex(Window("QuitConfirmMenuWindow")), 0);

    ClickAt(input, input.frame, "QuitConfirmMenuWindow", "QuitConfirmMenu", "NoButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(IsWindowOpen("QuitConfirmMenuWindow"));
    // No closes the confirmation without setting the close flag on the main window.
    EXPECT_FALSE(glfwWindowShouldClose(GetMainWindow().window));

    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "QuitButton");
    // Yes is scheduled three frames after the click that reopens the confirmation.
    ClickAt(input, input.frame + 3, "QuitConfirmMenuWindow", "QuitConfirmMenu", "YesButton");
    // Yes is clicked in the fifth frame; that frame completes and the next one stops.
    EXPECT_EQ(input.RunFrames(20), 5);
    // The loop ends through the close flag set on the GLFW main window.
    EXPECT_TRUE(glfwWindowShouldClose(GetMainWindow().window));
}
