// The menu components on small scenes: wiring rules and their failures, the
// buttons that quit or restart at once, Escape on an end screen, names that
// do not exist, and the registry rows.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "base/FrameState.h"
#include "base/Settings.h"
#include "display/MainWindow.h"
#include "base/Context.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Entity.h"
#include "menus/EndScreens.h"
#include "menus/MainMenuManagerComponent.h"
#include "menus/MenuActions.h"
#include "menus/QuitButtonComponent.h"
#include "menus/RestartButtonComponent.h"
#include "menus/PlayerSettings.h"
#include "physics/ButtonComponent.h"
#include "support/LogCapture.h"
#include "support/TempFiles.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"

namespace {

// One window named `windowName` looking at a page of buttons at x = -3, 0, 3.
// `pageComponents` and `buttonComponents` (per button) are JSON array bodies.
std::string FixtureScene(const std::string& windowName, const std::string& pageComponents,
                         const std::string (&buttonComponents)[3], const std::string& moreEntities = "")
{
    // Every button gets a sprite and a 2 by 1 collider; a ButtonComponent comes only from
    // buttonComponents.
    const std::string button = R"({"componentName": "SpriteComponent", "filename": "Button_Start", "pixelsPerUnit": 16},
        {"componentName": "ColliderComponent", "size": {"x": 2, "y": 1}})";
    // The camera and the page both sit at y = 50, so the buttons lie in view of the static-camera
    // window.
    std::string text = R"({"SceneName": "MenuFixture", "Entities": [
      {"ReferenceID": 1, "EntityName": "FixtureCamera",
       "Transform": {"position": {"x": 0, "y": 50, "z": 1}},
       "Components": [{"componentName": "CameraComponent", "orthographicSize": 5}]},
      {"ReferenceID": 2, "EntityName": "FixtureWindow",
       "Components": [{"componentName": "WindowComponent", "windowName": ")" +
                       windowName + R"(", "isEnabled": true, "isCameraStatic": true,
                       "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.8, "orthographicSize": 5,
                       "cameraEntityID": 1, "windowStartPosition": {"x": 0, "y": 0}}]},
      {"ReferenceID": 3, "EntityName": "Page", "Transform": {"position": {"x": 0, "y": 50, "z": 0}},
       "Components": [)" + pageComponents + R"(],
       "Children": [)";
    // Buttons get IDs 10, 11 and 12, names Button0 to Button2, and x = 3*(i-1), which is -3, 0 and
    // 3; a comma goes before every entry but the first.
    for (int i = 0; i < 3; ++i) {
        text += std::string(i ? "," : "") + R"({"ReferenceID": )" + std::to_string(10 + i) +
                R"(, "EntityName": "Button)" + std::to_string(i) + R"(", "Transform": {"position": {"x": )" +
                std::to_string(3 * (i - 1)) + R"(, "y": 0, "z": 0.1}},
                "Components": [)" + button +
                (buttonComponents[i].empty() ? "" : ", " + buttonComponents[i]) + "]}";
    }
    // Closes the children array and the page, then appends moreEntities and closes the entity list
    // and the scene, so a non-empty moreEntities must begin with a comma.
    text += "]}" + moreEntities + "]}";
    return text;
}

// A ButtonComponent with default values, appended after the sprite and the collider.
const std::string kButton = R"({"componentName": "ButtonComponent"})";

} // namespace

TEST_F(MenuTest, AMissingOrButtonlessReferenceIsNeverWiredOrRetried)
{
    // Start names a plain sprite, options nothing, credits an unknown ID, quit a button.
    LoadSceneText(FixtureScene("MainMenuWindow",
                               R"({"componentName": "MainMenuManagerComponent", "startButtonID": 10,
                                   "creditsButtonID": 777, "quitButtonID": 12})",
                               {"", kButton, kButton}));
    // Button0 (ID 10) has no ButtonComponent, yet it is still taken as the start button; options
    // has no ID and 777 matches no entity, so both stay null.
    Entity* plain = PageEntity("Page", "Button0");
    MainMenuManagerComponent* manager = GetComponent<MainMenuManagerComponent>(FindEntity("Page"));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->startButton, plain);
    EXPECT_EQ(manager->optionsButton, nullptr);
    EXPECT_EQ(manager->creditsButton, nullptr);

    ScriptedInput input;
    // After one frame every wired flag is set, even for references that found nothing or found a
    // plain sprite, so none of them is tried again.
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_TRUE(manager->startWired && manager->optionsWired && manager->creditsWired && manager->quitWired);
    // Button2 (ID 12) is the quit button and gets a click action.
    EXPECT_TRUE(static_cast<bool>(GetComponent<ButtonComponent>(PageEntity("Page", "Button2"))->onClick));
    // The button that Button1 is, nobody named: it stays without an action.
    EXPECT_FALSE(static_cast<bool>(GetComponent<ButtonComponent>(PageEntity("Page", "Button1"))->onClick));

    // A button that turns up later is not wired: the manager never looks again.
    ButtonComponent* late = AddComponent<ButtonComponent>(plain);
    ASSERT_NE(late, nullptr);
    // Clicking the late button does nothing, and the main menu stays open.
    ClickAt(input, input.frame, "MainMenuWindow", "Page", "Button0");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_FALSE(static_cast<bool>(late->onClick));
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow"));

    // The wired quit button works: the quit confirmation does not exist here,
    // so it has nothing to open, and nothing else happens.
    LogCapture log;
    ClickAt(input, input.frame, "MainMenuWindow", "Page", "Button2");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow"));
    EXPECT_FALSE(glfwWindowShouldClose(GetMainWindow().window));
    // Only plain log lines may appear; a warning or an error about the missing confirmation window
    // fails the test.
    for (const LoggedLine& line : log.Lines())
        EXPECT_EQ(line.level, LOG_LEVEL_LOG) << line.message;
}

TEST_F(MenuTest, AQuitButtonEndsTheGameWithoutConfirmation)
{
    // Only Button1 carries a QuitButtonComponent, next to its ButtonComponent.
    LoadSceneText(FixtureScene("LoseScreenWindow", "",
                               {kButton, kButton + R"(, {"componentName": "QuitButtonComponent"})", kButton}));
    ScriptedInput input;
    ClickAt(input, 0, "LoseScreenWindow", "Page", "Button1");
    // The click's frame (1) completes; the loop stops at the top of the next.
    EXPECT_EQ(input.RunFrames(10), 2);
    EXPECT_TRUE(glfwWindowShouldClose(GetMainWindow().window));
}

TEST_F(MenuTest, ARestartButtonReloadsTheSceneInTheSameFrame)
{
    // The restart button is Button2.
    LoadSceneText(FixtureScene("WinScreenWindow", "",
                               {kButton, kButton, kButton + R"(, {"componentName": "RestartButtonComponent"})"}));
    // Marks on the running scene that a reload from the file wipes out.
    FindEntity("Page")->name = "Stale";
    // Moving the window off its start position leaves a second mark for the reload to undo.
    GameWindowManager::Get().FindWindow("WinScreenWindow")->position = {0.25f, 0.0f};

    ScriptedInput input;
    // The click names the page by its new name, since it is aimed at the running scene.
    ClickAt(input, 0, "WinScreenWindow", "Stale", "Button2");
    bool servedInClickFrame = false;
    bool dragForgotten = false;
    // Frame 1's event polling comes after its reload step. The press began a
    // drag of the old window (frame 0); the new windows must not inherit it.
    input.At(1, [&servedInClickFrame, &dragForgotten] {
        // By the time frame 1 polls its events, the reload is done: the request is cleared, the
        // renamed page is gone and a fresh Page exists.
        servedInClickFrame = !Frame().restartRequested && FindEntity("Stale") == nullptr && FindEntity("Page") != nullptr;
        dragForgotten = DraggedWindow() == nullptr;
    });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(servedInClickFrame);
    EXPECT_TRUE(dragForgotten);
    EXPECT_FALSE(Frame().restartRequested);
    GameWindow* window = GameWindowManager::Get().FindWindow("WinScreenWindow");
    ASSERT_NE(window, nullptr);
    // The reloaded window is back at the start position from the file, and the one window shows
    // that the reload replaced the windows instead of adding to them.
    EXPECT_EQ(window->position, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(GameWindowManager::Get().windows.size(), 1u);
}

TEST_F(MenuTest, EscapeDoesNothingOnAnEndScreen)
{
    // Each end screen gets its own scene; unpausing and clearing at the end of each pass let the
    // next pass start unpaused.
    for (const char* endScreen : {"WinScreenWindow", "LoseScreenWindow"}) {
        SCOPED_TRACE(endScreen);
        LoadSceneText(FixtureScene(endScreen, "", {"", "", ""}));
        ScriptedInput input;
        PressAt(input, 0, GLFW_KEY_ESCAPE);
        ASSERT_EQ(input.RunFrames(3), 3);
        EXPECT_FALSE(Frame().paused);
        // While the end screen is open, Escape neither pauses the game nor pauses the sound.
        EXPECT_FALSE(Audio().sfxGroup->IsPaused());
        // Closed, the end screen no longer holds Escape back.
        GameWindowManager::Get().FindWindow(endScreen)->isOpen = false;
        PressAt(input, input.frame, GLFW_KEY_ESCAPE);
        ASSERT_EQ(input.RunFrames(2), 2);
        // Once the end screen is closed, the same key pauses.
        EXPECT_TRUE(Frame().paused);
        TogglePause();
        ClearScene();
    }
}

TEST_F(MenuTest, UnknownWindowsAndEntitiesLeaveTheActionsNothingToDo)
{
    LoadSceneText(FixtureScene("SomeWindow", "", {"", "", ""}));
    // A copy of the window list, to show that the actions create, remove or reorder no window.
    std::vector<GameWindow*> before = GameWindowManager::Get().windows;
    LogCapture log;
    // Every action here names windows or entities that this fixture does not have.
    OpenSubMenu("NoSuchWindow");
    OpenOptions();
    OpenCredits();
    ReturnToMainMenu();
    CloseQuitConfirm();
    StartGame();
    ShowCreditsCopyright();
    EXPECT_EQ(GameWindowManager::Get().windows, before);
    EXPECT_TRUE(before[0]->isOpen);
    // No action added a button to the window that does exist.
    EXPECT_TRUE(before[0]->buttons.empty());
    // With their targets missing, the actions do not log anything.
    EXPECT_TRUE(log.Lines().empty());

    // Without a pause menu, pausing still pauses the game and its sound.
    TogglePause();
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(Audio().sfxGroup->IsPaused() && Audio().musicGroup->IsPaused());
    TogglePause();
    EXPECT_FALSE(Frame().paused);
    EXPECT_FALSE(Audio().sfxGroup->IsPaused() || Audio().musicGroup->IsPaused());
}

TEST(MenuComponents, RegistryRowsUseTheSceneNames)
{
    // Each row pairs the name a scene file uses with the class registered under it; where the two
    // differ, only the scene name finds the row.
    const struct {
        const char* sceneName;
        const char* className;
    } rows[] = {
        {"MainMenuManagerComponent", "MainMenuManagerComponent"},
        {"PauseManagerComponent", "PauseManagerComponent"},
        {"CreditMenuComponent", "CreditManagerComponent"},
        {"OptionMenuComponent", "OptionManagerComponent"},
        {"QuitConfirmComponent", "QuitConfirmManagerComponent"},
        {"HowToPlayComponent", "HowToPlayManagerComponent"},
        {"QuitButtonComponent", "QuitButtonComponent"},
        {"RestartButtonComponent", "RestartButtonComponent"},
        {"LoseScreenComponent", "LoseScreenComponent"},
        {"WinScreenComponent", "WinScreenComponent"},
        {"WinWindowComponent", "WinWindowComponent"},
        {"LoseWindowComponent", "LoseWindowComponent"},
    };
    for (const auto& row : rows) {
        const ComponentRow* found = Ctx().components->Find(row.sceneName);
        ASSERT_NE(found, nullptr) << row.sceneName;
        EXPECT_EQ(found->className, row.className);
        // Every menu component is registered for the first pass.
        EXPECT_EQ(found->pass, ComponentPass::First) << row.sceneName;
    }
    // The class name alone is not a key in the registry.
    EXPECT_EQ(Ctx().components->Find("CreditManagerComponent"), nullptr);
}

TEST(MenuComponents, QuitAndRestartButtonsReadAndWriteEnabled)
{
    QuitButtonComponent quit;
    RestartButtonComponent restart;
    // Quit reads an explicit false; restart has no "enabled" key and keeps true.
    quit.from_json(nlohmann::json::parse(R"({"componentName": "QuitButtonComponent", "enabled": false})"));
    restart.from_json(nlohmann::json::parse(R"({"componentName": "RestartButtonComponent"})"));
    EXPECT_FALSE(quit.enabled);
    EXPECT_TRUE(restart.enabled);
    nlohmann::json out;
    // to_json writes the component name and the enabled flag.
    quit.to_json(out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "QuitButtonComponent", "enabled": false})"));
    // Reusing out works because restart's to_json overwrites both keys that quit wrote.
    restart.to_json(out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "RestartButtonComponent", "enabled": true})"));
    try {
        // nlohmann::json raises type_error 302 when a value has the wrong type, here a number
        // where a boolean is read.
        restart.from_json(nlohmann::json::parse(R"({"enabled": 1})"));
        FAIL() << "a number for \"enabled\" is a type error";
    } catch (const nlohmann::json::type_error& e) {
        EXPECT_EQ(e.id, 302);
    }
}

TEST_F(MenuTest, AnEndScreenWithoutButtonsVoiceOrModulesStillSwapsTheWindows)
{
    // Restart names a plain sprite, quit a button; the page has no voice and
    // the scene no module manager and no game window.
    LoadSceneText(FixtureScene("LoseScreenWindow",
                               R"({"componentName": "LoseScreenComponent", "restartButtonID": 10,
                                   "quitButtonID": 12})",
                               {"", kButton, kButton}));
    // The end screen starts closed, so H has to open it.
    GameWindowManager::Get().FindWindow("LoseScreenWindow")->isOpen = false;
    LogCapture log;
    ScriptedInput input;
    // Wiring runs in the first frame: Button2 (ID 12) gets the quit action.
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_TRUE(static_cast<bool>(GetComponent<ButtonComponent>(PageEntity("Page", "Button2"))->onClick));
    // Button0 is the one named as restart (ID 10), but it gets its ButtonComponent only after
    // wiring has run.
    ButtonComponent* late = AddComponent<ButtonComponent>(PageEntity("Page", "Button0"));
    ASSERT_NE(late, nullptr);

    // H shows the screen without a jingle.
    input.At(input.frame, [&input] { input.KeyDown(GLFW_KEY_H); });
    input.At(input.frame + 1, [&input] { input.KeyUp(GLFW_KEY_H); });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(IsWindowOpen("LoseScreenWindow"));
    EXPECT_FALSE(static_cast<bool>(late->onClick)) << "the restart button was not there when wiring ran";

    // Restart with no module to replay only swaps the windows.
    RetryModule();
    // Retry closes the lose screen even with no module manager and no game window in the scene.
    EXPECT_FALSE(IsWindowOpen("LoseScreenWindow"));
    for (const LoggedLine& line : log.Lines())
        EXPECT_EQ(line.level, LOG_LEVEL_LOG) << line.message;
}

TEST_F(MenuTest, TheSoundChoiceComesFromTheSettingsFileAndGoesBackToIt)
{
    // A settings file in a temporary directory, saved with sound off before the scene loads.
    const std::string path = TempPath("menu-settings/settings.json");
    ASSERT_TRUE(SaveSettingsFile(path, Settings{false}));
    LoadShippedScene();
    // Taking the file into use applies the choice it holds.
    UseSettingsFile(path);
    EXPECT_TRUE(Audio().sfxGroup->IsMuted() && Audio().musicGroup->IsMuted()) << "the last run's choice";

    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "OptionsButton");
    ClickAt(input, 3, "OptionMenuWindow", "OptionMenu", "SoundOnButton");
    ASSERT_EQ(input.RunFrames(6), 6);
    EXPECT_FALSE(Audio().sfxGroup->IsMuted() || Audio().musicGroup->IsMuted());
    // The click rewrites the file straight away.
    EXPECT_TRUE(LoadSettingsFile(path).soundOn) << "written at once";

    // Without a file in use a choice changes the sound only.
    StopUsingSettingsFile();
    // Sound is switched off with no file in use, so the file still says sound on.
    SoundOff();
    EXPECT_TRUE(LoadSettingsFile(path).soundOn);
}

TEST_F(MenuTest, TheDesktopAndFrameRateButtonsWriteTheirChoiceAtOnce)
{
    const std::string path = TempPath("menu-settings-choices/settings.json");
    ASSERT_TRUE(SaveSettingsFile(path, Settings{}));
    LoadShippedScene();
    UseSettingsFile(path);
    // Each click changes one choice, and each row carries the other choice over from the row
    // before, so every row also checks that a click leaves the other choice alone.
    const struct {
        const char* button;
        DesktopChoice desktop;
        FrameRateChoice frameRate;
    } clicks[] = {
        {"DrawnDesktopButton", DesktopChoice::Drawn, FrameRateChoice::Display},
        {"VsyncOffButton", DesktopChoice::Drawn, FrameRateChoice::Unlimited},
        {"MyDesktopButton", DesktopChoice::Capture, FrameRateChoice::Unlimited},
        {"VsyncOnButton", DesktopChoice::Capture, FrameRateChoice::Display},
    };
    ScriptedInput input;
    ClickAt(input, 0, "MainMenuWindow", "MainMenu", "OptionsButton");
    ASSERT_EQ(input.RunFrames(3), 3);
    // Each click gets three frames before the file is read back.
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.button);
        ClickAt(input, input.frame, "OptionMenuWindow", "OptionMenu", click.button);
        ASSERT_EQ(input.RunFrames(3), 3);
        const Settings written = LoadSettingsFile(path);
        EXPECT_EQ(written.desktop, click.desktop);
        EXPECT_EQ(written.frameRate, click.frameRate);
        EXPECT_TRUE(written.soundOn) << "the other choices stay";
        // The running settings change along with the file.
        EXPECT_EQ(CurrentSettings().desktop, click.desktop);
    }
}
