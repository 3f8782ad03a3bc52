// The end screens on the shipped scene in the real frame loop: six ghost
// contacts in a module open the lose screen and Restart replays that module;
// the goal opens the win screen over the game while G shows it alone, and
// Restart begins again at module 1; Escape does nothing on an end screen;
// Quit asks first, in front of the screen.
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "audio/AudioComponent.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"
#include "game/GhostComponent.h"
#include "render/VoronoiCrackPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

CharacterControllerComponent* Controller() { return GetComponent<CharacterControllerComponent>(Player()); }

VoronoiCrackPost* Crack() { return FirstCrackEffect(GetMainWindow()); }

std::vector<GhostComponent*> GhostsOf(int module)
{
    std::vector<Entity*> found;
    CollectEntitiesWithIn<GhostComponent>(FindEntity("Module" + std::to_string(module)), found);
    std::vector<GhostComponent*> out;
    for (Entity* e : found)
        out.push_back(GetComponent<GhostComponent>(e));
    return out;
}

// Whether the jingle on the end screen's page is sounding.
bool JinglePlaying(const char* page)
{
    AudioComponent* voice = GetComponent<AudioComponent>(FindEntity(page));
    bool playing = false;
    return voice && voice->channel.IsPlaying(&playing) == AUDIO_OK && playing;
}

class EndScreenTest : public MenuTest {
protected:
    void Start(ScriptedInput& input, int moduleKey)
    {
        LoadShippedScene();
        ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
        PressAt(input, 5, moduleKey);
        ASSERT_EQ(input.RunFrames(8), 8);
    }

    // The hunter steps onto a ghost of the module (the next one, woken again
    // if an earlier contact removed it) until it touches him.
    void GhostContact(ScriptedInput& input, int module, int n)
    {
        std::vector<GhostComponent*> ghosts = GhostsOf(module);
        ASSERT_FALSE(ghosts.empty());
        GhostComponent* ghost = ghosts[n % ghosts.size()];
        ghost->entity->SetActive(true);
        const int before = Controller()->hitCount;
        for (int frame = 0; frame < 10 && Controller()->hitCount == before; ++frame) {
            Player()->transform.SetWorldPosition(ghost->entity->transform.WorldPosition());
            input.RunFrames(1);
        }
        ASSERT_EQ(Controller()->hitCount, before + 1) << "contact " << n + 1;
    }

    void ExpectOnlyEndScreen(const char* window)
    {
        EXPECT_TRUE(IsWindowOpen(window));
        EXPECT_FALSE(IsWindowOpen("GameWindow"));
        EXPECT_EQ(OpenTools(), "");
        EXPECT_TRUE(OpenHints().empty()) << "no hint beside the page";
        ASSERT_NE(Crack(), nullptr);
        EXPECT_FALSE(Crack()->enabled);
    }

    // Back in the game at module n's spawn point, hits and crack cleared.
    void ExpectRestartedIn(int module, const char* tools)
    {
        EXPECT_FALSE(IsWindowOpen("LoseScreenWindow"));
        EXPECT_FALSE(IsWindowOpen("WinScreenWindow"));
        EXPECT_TRUE(IsWindowOpen("GameWindow"));
        EXPECT_EQ(ActiveModules(), std::to_string(module));
        EXPECT_EQ(OpenTools(), tools);
        Entity* spawn = InModule(module, ("Module" + std::to_string(module) + "Spawn").c_str());
        ASSERT_NE(spawn, nullptr);
        EXPECT_TRUE(Near(PlayerAt(), spawn->transform.WorldPosition(), 0.05f));
        EXPECT_EQ(Controller()->hitCount, 0);
        EXPECT_TRUE(Crack()->enabled);
        EXPECT_EQ(Crack()->crackProgress, 0.0f);
        for (GhostComponent* ghost : GhostsOf(module)) {
            EXPECT_TRUE(ghost->entity->ActiveSelf) << "ghosts come back with their module";
            EXPECT_FALSE(ghost->stunned);
        }
    }
};

TEST_F(EndScreenTest, SixContactsInModuleTwoLoseAndRestartReplaysModuleTwo)
{
    ScriptedInput input(kLevelFrame);
    Start(input, GLFW_KEY_2);
    ASSERT_EQ(ActiveModules(), "2");
    for (int n = 0; n < 5; ++n)
        GhostContact(input, 2, n);
    EXPECT_FALSE(IsWindowOpen("LoseScreenWindow")) << "five contacts are not enough";
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    EXPECT_TRUE(Crack()->enabled);

    // The sixth opens the lose screen in the frame of the contact, with its jingle.
    GhostContact(input, 2, 5);
    ExpectOnlyEndScreen("LoseScreenWindow");
    EXPECT_TRUE(JinglePlaying("LoseScreen"));
    EXPECT_FALSE(JinglePlaying("WinScreen"));

    // Escape does nothing while an end screen is open.
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(Frame().paused);
    EXPECT_FALSE(IsWindowOpen("PauseMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("LoseScreenWindow"));

    ClickAt(input, input.frame, "LoseScreenWindow", "LoseScreen", "RestartButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    ExpectRestartedIn(2, "EMF");
}

TEST_F(EndScreenTest, TheGoalOpensTheWinScreenOverTheGameAndGShowsItAlone)
{
    ScriptedInput input(kLevelFrame);
    Start(input, GLFW_KEY_3);
    ASSERT_EQ(ActiveModules(), "3");
    Entity* goal = InModule(3, "Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(IsWindowOpen("WinScreenWindow"));

    // Touching the goal: the win screen in front, the game and tools left open, no jingle.
    Player()->transform.SetWorldPosition(goal->transform.WorldPosition());
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(IsWindowOpen("WinScreenWindow"));
    EXPECT_EQ(StackIndex(GameWindowManager::Get().FindWindow("WinScreenWindow")), 0);
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    EXPECT_EQ(OpenTools(), "EMF EMP Inventory");
    EXPECT_FALSE(JinglePlaying("WinScreen"));

    // G: the win screen alone, with its jingle.
    PressAt(input, input.frame, GLFW_KEY_G);
    ASSERT_EQ(input.RunFrames(2), 2);
    ExpectOnlyEndScreen("WinScreenWindow");
    EXPECT_TRUE(JinglePlaying("WinScreen"));

    // Restart: module 1 from its start, no tool window.
    Controller()->hitCount = 4;
    ClickAt(input, input.frame, "WinScreenWindow", "WinScreen", "RestartButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    ExpectRestartedIn(1, "");
}

// The game keeps running under an end screen; ghosts that still reach the
// hunter there neither count nor crack the screen, so a win stays a win and
// the lose screen is not shown again.
TEST_F(EndScreenTest, GhostsThatReachTheHunterUnderAnEndScreenDoNotCount)
{
    struct Case {
        const char* name;
        const char* window;
    };
    for (const Case& c : {Case{"won at the goal", "WinScreenWindow"}, Case{"lost", "LoseScreenWindow"}}) {
        SCOPED_TRACE(c.name);
        ScriptedInput input(kLevelFrame);
        Start(input, GLFW_KEY_3);
        ASSERT_EQ(ActiveModules(), "3");
        if (std::string(c.window) == "WinScreenWindow") {
            Entity* goal = InModule(3, "Goal");
            ASSERT_NE(goal, nullptr);
            Player()->transform.SetWorldPosition(goal->transform.WorldPosition());
            ASSERT_EQ(input.RunFrames(2), 2);
            Controller()->hitCount = 5; // one more contact would lose
        } else {
            for (int n = 0; n < 6; ++n)
                GhostContact(input, 3, n);
        }
        ASSERT_TRUE(IsWindowOpen(c.window));
        const int hits = Controller()->hitCount;
        const bool crackOn = Crack()->enabled;
        const float progress = Crack()->crackProgress;
        for (GhostComponent* ghost : GhostsOf(3)) {
            ghost->entity->SetActive(true);
            Player()->transform.SetWorldPosition(ghost->entity->transform.WorldPosition());
            ASSERT_EQ(input.RunFrames(2), 2);
        }
        EXPECT_EQ(Controller()->hitCount, hits);
        EXPECT_EQ(Crack()->enabled, crackOn);
        EXPECT_EQ(Crack()->crackProgress, progress);
        EXPECT_TRUE(IsWindowOpen(c.window));
        if (std::string(c.window) == "WinScreenWindow")
            EXPECT_FALSE(IsWindowOpen("LoseScreenWindow")) << "a win must not turn into a loss";
        ClearScene();
    }
}

TEST_F(EndScreenTest, QuitAsksInFrontOfTheEndScreenAndYesEndsTheGame)
{
    ScriptedInput input(kLevelFrame);
    Start(input, GLFW_KEY_1);
    PressAt(input, input.frame, GLFW_KEY_H);
    ASSERT_EQ(input.RunFrames(2), 2);
    ExpectOnlyEndScreen("LoseScreenWindow");

    ClickAt(input, input.frame, "LoseScreenWindow", "LoseScreen", "QuitButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    GameWindow* question = GameWindowManager::Get().FindWindow("QuitConfirmMenuWindow");
    ASSERT_TRUE(question->isOpen);
    EXPECT_EQ(StackIndex(question), 0) << "the question is not hidden behind the screen";
    // No: the question closes and the lose screen is in front again.
    ClickAt(input, input.frame, "QuitConfirmMenuWindow", "QuitConfirmMenu", "NoButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_FALSE(question->isOpen);
    EXPECT_EQ(StackIndex(GameWindowManager::Get().FindWindow("LoseScreenWindow")), 0);

    ClickAt(input, input.frame, "LoseScreenWindow", "LoseScreen", "QuitButton");
    ClickAt(input, input.frame + 4, "QuitConfirmMenuWindow", "QuitConfirmMenu", "YesButton");
    EXPECT_LT(input.RunFrames(20), 20);
    EXPECT_TRUE(glfwWindowShouldClose(GetMainWindow().window));
}

} // namespace
