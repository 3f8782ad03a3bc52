// The Controls page in the real frame loop on the shipped scene: choosing an
// action's cell and pressing a key binds it (a key another action has
// swaps), Escape cancels, Defaults restores, the pad's cells take a pad
// button; every reader (walking, fire, pause, the pad) follows the binding;
// the choice is written to the settings file and read by the next start; the
// hints' words name the bound key.
#include <algorithm>
#include <cmath>
#include <vector>
#include <fstream>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "base/FrameState.h"
#include "base/KeyBindings.h"
#include "base/Settings.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "display/MainWindow.h"
#include "game/BoundKeysTextComponent.h"
#include "game/ModuleManagerComponent.h"
#include "menus/ControlsCapture.h"
#include "menus/PlayerSettings.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"
#include "physics/PhysicsComponent.h"
#include "render/text/TextComponent.h"
#include "support/TempFiles.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

class ControlsTest : public MenuTest {
protected:
    // Main menu -> Options -> Controls; returns the frame after.
    int OpenControlsPage(ScriptedInput& input)
    {
        ClickAt(input, input.frame + 1, "MainMenuWindow", "MainMenu", "OptionsButton");
        EXPECT_EQ(input.RunFrames(4), 4);
        EXPECT_TRUE(IsWindowOpen("OptionMenuWindow"));
        ClickAt(input, input.frame + 1, "OptionMenuWindow", "OptionMenu", "ControlsButton");
        EXPECT_EQ(input.RunFrames(4), 4);
        EXPECT_TRUE(IsWindowOpen("ControlsMenuWindow"));
        return input.frame;
    }

    // Clicks an action's key (or pad) cell, then presses `key` (a pad
    // button when `pad`), and runs until both are done.
    void Bind(ScriptedInput& input, const std::string& action, bool pad, int keyOrButton)
    {
        ClickAt(input, input.frame + 1, "ControlsMenuWindow", "ControlsMenu", action + (pad ? "PadCell" : "KeyCell"));
        ASSERT_EQ(input.RunFrames(4), 4);
        if (pad) {
            input.At(input.frame, [&input, keyOrButton] { input.gamepad.buttons[keyOrButton] = GLFW_PRESS; });
            input.At(input.frame + 1, [&input, keyOrButton] { input.gamepad.buttons[keyOrButton] = GLFW_RELEASE; });
        } else {
            PressAt(input, input.frame, keyOrButton);
        }
        ASSERT_EQ(input.RunFrames(4), 4);
    }

    // The window's pixels in a presented frame (bottom row first), between
    // two fractions of its width.
    static std::vector<uint8_t> WindowPixels(const GameWindow& window, const std::vector<uint8_t>& frame,
                                             float from = 0.0f, float to = 1.0f)
    {
        int width = 0, height = 0;
        glfwGetFramebufferSize(GetMainWindow().window, &width, &height);
        const float left = window.position.x - window.relativeSize.x;
        const float span = 2.0f * window.relativeSize.x;
        const int x0 = static_cast<int>((left + span * from + 1.0f) * 0.5f * width);
        const int x1 = static_cast<int>((left + span * to + 1.0f) * 0.5f * width);
        const int y0 = static_cast<int>((window.position.y - window.relativeSize.y + 1.0f) * 0.5f * height);
        const int y1 = static_cast<int>((window.position.y + window.relativeSize.y + 1.0f) * 0.5f * height);
        std::vector<uint8_t> out;
        if (frame.size() != static_cast<size_t>(width) * height * 4)
            return out;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
                for (int c = 0; c < 4; ++c)
                    out.push_back(frame[(static_cast<size_t>(y) * width + x) * 4 + c]);
        return out;
    }

    // A window opened in front of the others, or null when there is none.
    static GameWindow* OpenInFront(const std::string& name)
    {
        GameWindow* window = GameWindowManager::Get().FindWindow(name);
        if (window) {
            window->isOpen = true;
            GameWindowManager::Get().BringToFront(window);
        }
        return window;
    }

    // The words the cell shows.
    static std::string CellText(const std::string& cell)
    {
        Entity* e = PageEntity("ControlsMenu", cell);
        Entity* text = e ? FindFirstEntityWithIn<TextComponent>(e) : nullptr;
        if (!text)
            return "(none)";
        const std::u16string& t = GetComponent<TextComponent>(text)->renderer.text;
        return std::string(t.begin(), t.end());
    }

    void StartGame(ScriptedInput& input)
    {
        // The pages close; Start on the main menu.
        for (GameWindow* w : GameWindowManager::Get().windows)
            if (w->name == "OptionMenuWindow" || w->name == "ControlsMenuWindow")
                w->isOpen = false;
        ClickAt(input, input.frame + 1, "MainMenuWindow", "MainMenu", "StartButton");
        ASSERT_EQ(input.RunFrames(6), 6);
        ASSERT_TRUE(IsWindowOpen("GameWindow"));
    }

    // The hunter's velocity while `key` is held for a few frames.
    glm::vec2 VelocityHolding(ScriptedInput& input, int key)
    {
        input.At(input.frame, [&input, key] { input.KeyDown(key); });
        EXPECT_EQ(input.RunFrames(3), 3);
        const glm::vec2 v = GetComponent<PhysicsComponent>(Player())->velocity;
        input.At(input.frame, [&input, key] { input.KeyUp(key); });
        EXPECT_EQ(input.RunFrames(3), 3);
        return v;
    }
};

TEST_F(ControlsTest, AReboundWalkKeyWalksTheOldOneDoesNotAndTheArrowsStillDo)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    OpenControlsPage(input);
    EXPECT_EQ(CellText("walkRightKeyCell"), "D");
    Bind(input, "walkRight", false, GLFW_KEY_L);
    EXPECT_EQ(CurrentKeyBindings().Key(GameAction::WalkRight), GLFW_KEY_L);
    EXPECT_EQ(CellText("walkRightKeyCell"), "L");
    EXPECT_TRUE(IsWindowOpen("ControlsMenuWindow")) << "the key chosen must not act as well";

    StartGame(input);
    ASSERT_NE(GetComponent<PhysicsComponent>(Player()), nullptr);
    EXPECT_GT(VelocityHolding(input, GLFW_KEY_L).x, 1.0f);
    EXPECT_EQ(VelocityHolding(input, GLFW_KEY_D), glm::vec2(0.0f));
    EXPECT_GT(VelocityHolding(input, GLFW_KEY_RIGHT).x, 1.0f);
    EXPECT_LT(VelocityHolding(input, GLFW_KEY_A).x, -1.0f); // the others keep theirs
}

TEST_F(ControlsTest, AKeyAnotherActionHasSwapsEscapeCancelsAndDefaultsRestores)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    OpenControlsPage(input);

    Bind(input, "walkUp", false, GLFW_KEY_D);
    EXPECT_EQ(CurrentKeyBindings().Key(GameAction::WalkUp), GLFW_KEY_D);
    EXPECT_EQ(CurrentKeyBindings().Key(GameAction::WalkRight), GLFW_KEY_W);
    EXPECT_EQ(CellText("walkUpKeyCell"), "D");
    EXPECT_EQ(CellText("walkRightKeyCell"), "W");

    // Escape: the cell waits no longer, nothing changes, the page stays.
    ClickAt(input, input.frame + 1, "ControlsMenuWindow", "ControlsMenu", "fireKeyCell");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CellText("fireKeyCell"), "Press a key");
    const KeyBindings before = CurrentKeyBindings();
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CurrentKeyBindings(), before);
    EXPECT_EQ(CellText("fireKeyCell"), "F");
    EXPECT_TRUE(IsWindowOpen("ControlsMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("OptionMenuWindow"));
    EXPECT_FALSE(Frame().paused);

    // A key with work of its own is not taken; the cell keeps waiting.
    ClickAt(input, input.frame + 1, "ControlsMenuWindow", "ControlsMenu", "fireKeyCell");
    ASSERT_EQ(input.RunFrames(4), 4);
    PressAt(input, input.frame, GLFW_KEY_H);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CurrentKeyBindings(), before);
    EXPECT_FALSE(IsWindowOpen("LoseScreenWindow"));
    EXPECT_EQ(CellText("fireKeyCell"), "Press a key");
    PressAt(input, input.frame, GLFW_KEY_P);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CurrentKeyBindings().Key(GameAction::Fire), GLFW_KEY_P);

    ClickAt(input, input.frame + 1, "ControlsMenuWindow", "ControlsMenu", "DefaultsButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CurrentKeyBindings(), DefaultKeyBindings());
    EXPECT_EQ(CellText("walkUpKeyCell"), "W");
    EXPECT_EQ(CellText("fireKeyCell"), "F");
}

TEST_F(ControlsTest, PauseFollowsItsKey)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    OpenControlsPage(input);
    Bind(input, "pause", false, GLFW_KEY_P);
    StartGame(input);
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FALSE(Frame().paused);
    PressAt(input, input.frame, GLFW_KEY_P);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(Frame().paused);
    EXPECT_TRUE(IsWindowOpen("PauseMenuWindow"));
}

TEST_F(ControlsTest, APadCellTakesAPadButtonAndThePadFiresWithIt)
{
    LoadShippedScene();
    ScriptedInput input(kLevelFrame);
    input.gamepadConnected = true;
    OpenControlsPage(input);
    EXPECT_EQ(CellText("firePadCell"), "X");
    Bind(input, "fire", true, GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(CurrentKeyBindings().Button(GameAction::Fire), GLFW_GAMEPAD_BUTTON_B);
    EXPECT_EQ(CellText("firePadCell"), "B");

    // B presses fire's key, X no longer does; Start still pauses.
    // Read in the frame after the press: the change is taken after polling.
    input.At(input.frame, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_B] = GLFW_PRESS; });
    ASSERT_EQ(input.RunFrames(1), 1);
    const bool seen = GetKeyState(GLFW_KEY_F) == KEY_PRESSED;
    input.At(input.frame, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_B] = GLFW_RELEASE; });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(seen);
    input.At(input.frame, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_X] = GLFW_PRESS; });
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_NE(GetKeyState(GLFW_KEY_F), KEY_PRESSED);
    EXPECT_NE(GetKeyState(GLFW_KEY_F), KEY_HELD);
    input.At(input.frame, [&input] { input.gamepad.buttons[GLFW_GAMEPAD_BUTTON_X] = GLFW_RELEASE; });
    ASSERT_EQ(input.RunFrames(3), 3);

    // Escape on a pad cell cancels too.
    ClickAt(input, input.frame + 1, "ControlsMenuWindow", "ControlsMenu", "pausePadCell");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CellText("pausePadCell"), "Press a button");
    PressAt(input, input.frame, GLFW_KEY_ESCAPE);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(CellText("pausePadCell"), "Start");
}

TEST_F(ControlsTest, TheChoiceIsWrittenToTheSettingsFileAndReadByTheNextStart)
{
    const std::string path = TempPath("controls/settings.json");
    std::remove(path.c_str());
    LoadShippedScene();
    UseSettingsFile(path);
    ScriptedInput input(kLevelFrame);
    input.gamepadConnected = true;
    OpenControlsPage(input);
    Bind(input, "walkRight", false, GLFW_KEY_L);
    Bind(input, "recentre", true, GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);

    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"walkRight\": \"L\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"recentre\": \"LeftBumper\""), std::string::npos) << text;

    // The next start reads them before the game runs.
    SetKeyBindings(DefaultKeyBindings());
    UseSettingsFile(path);
    EXPECT_EQ(CurrentKeyBindings().Key(GameAction::WalkRight), GLFW_KEY_L);
    EXPECT_EQ(CurrentKeyBindings().Button(GameAction::Recentre), GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
}

// The hint's words, drawn by the game: with fire on L the Zap hint shows
// exactly what the same text written out with "L" shows, and not what it
// shows with F.
TEST_F(ControlsTest, TheHintsWordsNameTheBoundKey)
{
    LoadShippedScene();
    EnterModule(2); // the Zap hint's module
    PresentedFrameInput input(kLevelFrame);
    GameWindow* hint = OpenInFront("Hint_Zap");
    ASSERT_NE(hint, nullptr);
    Entity* picture = FindEntity("Hint_ZapPicture");
    ASSERT_NE(picture, nullptr);
    std::vector<Entity*> lines;
    CollectEntitiesWithIn<BoundKeysTextComponent>(picture, lines);
    BoundKeysTextComponent* words = nullptr;
    for (Entity* e : lines)
        if (GetComponent<BoundKeysTextComponent>(e)->text.find("{fire}") != std::string::npos)
            words = GetComponent<BoundKeysTextComponent>(e);
    ASSERT_NE(words, nullptr);

    int width = 0, height = 0;
    glfwGetFramebufferSize(GetMainWindow().window, &width, &height);
    const auto hintPixels = [&] { return WindowPixels(*hint, input.last); };

    KeyBindings bindings = DefaultKeyBindings();
    ASSERT_TRUE(BindKey(bindings, GameAction::Fire, GLFW_KEY_L));
    SetKeyBindings(bindings);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(words->Shown(), "L or the zap button stuns the");
    ASSERT_EQ(input.last.size(), static_cast<size_t>(width) * height * 4);
    const std::vector<uint8_t> bound = hintPixels();

    SetKeyBindings(DefaultKeyBindings());
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(words->Shown(), "F or the zap button stuns the");
    const std::vector<uint8_t> withF = hintPixels();

    // The reference: the words written out, through the same font and path.
    words->text = "L or the zap button stuns the";
    ASSERT_EQ(input.RunFrames(4), 4);
    const std::vector<uint8_t> reference = hintPixels();

    ASSERT_GT(bound.size(), 1000u);
    EXPECT_TRUE(bound == reference) << "the bound key's words differ from the written-out reference";
    // The words draw: the frames differ where the key's letter is.
    size_t differing = 0;
    for (size_t i = 0; i < bound.size() && i < withF.size(); i += 4)
        differing += bound[i] != withF[i] || bound[i + 1] != withF[i + 1] || bound[i + 2] != withF[i + 2];
    EXPECT_GT(differing, 20u) << "the words do not follow the binding";
}

// A key with a long name ("Keypad Multiply") shrinks its hint line to the
// picture's margin instead of running over the edge, and the line grows
// back when a short key is bound again.
TEST_F(ControlsTest, ALongKeyNameKeepsTheHintLineInsideItsMargins)
{
    LoadShippedScene();
    EnterModule(2);
    PresentedFrameInput input(kLevelFrame);
    GameWindow* hint = OpenInFront("Hint_Zap");
    ASSERT_NE(hint, nullptr);
    Entity* line = nullptr;
    std::vector<Entity*> lines;
    CollectEntitiesWithIn<BoundKeysTextComponent>(FindEntity("Hint_ZapPicture"), lines);
    for (Entity* e : lines)
        if (GetComponent<BoundKeysTextComponent>(e)->text.find("{fire}") != std::string::npos)
            line = e;
    ASSERT_NE(line, nullptr);
    const BoundKeysTextComponent* words = GetComponent<BoundKeysTextComponent>(line);
    TextComponent* text = GetComponent<TextComponent>(FindFirstEntityWithIn<TextComponent>(line));
    ASSERT_NE(text, nullptr);
    ASSERT_GT(words->maxWidth, 0.0f) << "the scene gives the hint's lines no width";

    ASSERT_EQ(input.RunFrames(4), 4);
    const float sceneSize = text->renderer.fontSize;
    // The right margin is the last 10 of the picture's 208 texels; the words'
    // smoothed edge may reach a texel into it in this test's small frame
    // (1.3 pixels a texel), so the outer 8 must stay bare. Unfitted, the
    // line would run some 50 texels past the picture.
    const float marginFrom = 200.0f / 208.0f;
    const std::vector<uint8_t> margin = WindowPixels(*hint, input.last, marginFrom, 1.0f);
    ASSERT_GT(margin.size(), 100u);

    KeyBindings bindings = DefaultKeyBindings();
    ASSERT_TRUE(BindKey(bindings, GameAction::Fire, GLFW_KEY_KP_MULTIPLY));
    SetKeyBindings(bindings);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(words->Shown(), "Keypad Multiply or the zap button stuns the");
    EXPECT_LT(text->renderer.fontSize, sceneSize);
    EXPECT_LE(TextWidth(text->renderer), words->maxWidth * 1.001f);
    EXPECT_GT(TextWidth(text->renderer), words->maxWidth * 0.9f) << "shrunk more than it needed";
    EXPECT_TRUE(WindowPixels(*hint, input.last, marginFrom, 1.0f) == margin)
        << "the long line runs into the hint's right margin";

    SetKeyBindings(DefaultKeyBindings());
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_EQ(text->renderer.fontSize, sceneSize);
}

// Words the game draws are no change of their own: once shown, an open hint
// whose words stay the same keeps its image frame after frame instead of
// being drawn again; new words draw it again.
TEST_F(ControlsTest, AnOpenHintWithItsWordsIsKeptWhileNothingChanges)
{
    LoadShippedScene();
    EnterModule(2);
    PresentedFrameInput input(kLevelFrame);
    GameWindow* hint = OpenInFront("Hint_Zap");
    ASSERT_NE(hint, nullptr);
    ASSERT_EQ(input.RunFrames(6), 6);
    const uint64_t drawn = hint->keptImage.drawn;
    ASSERT_GT(drawn, 0u) << "the hint was never drawn";
    ASSERT_EQ(input.RunFrames(10), 10);
    EXPECT_EQ(hint->keptImage.drawn, drawn) << "the hint was drawn again though nothing on it changed";

    // A change of its words still draws it again.
    KeyBindings bindings = DefaultKeyBindings();
    ASSERT_TRUE(BindKey(bindings, GameAction::Fire, GLFW_KEY_L));
    SetKeyBindings(bindings);
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_GT(hint->keptImage.drawn, drawn);
    SetKeyBindings(DefaultKeyBindings());
}

} // namespace
