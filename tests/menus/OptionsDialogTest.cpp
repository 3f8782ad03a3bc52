// The options dialog in the real frame loop: every control changes its
// setting, shows it (the chosen button lit, the knob where the volume is),
// writes it at once and the next run reads it back; the volume scales the
// captured mix and a mute still silences it. Then the main menu's Continue:
// the highest module reached, started as the module keys do, forgotten on a
// win, and absent with one warning for a broken progress file.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "base/FrameState.h"
#include "base/Progress.h"
#include "base/Settings.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/ModuleManagerComponent.h"
#include "game/WinWindowComponent.h"
#include "menus/MenuActions.h"
#include "menus/MenuState.h"
#include "menus/PlayerProgress.h"
#include "menus/PlayerSettings.h"
#include "menus/SliderComponent.h"
#include "physics/ButtonComponent.h"
#include "render/PostProcess.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"
#include "support/TempFiles.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

constexpr double kSilence = 0.002;

GameWindow* OptionsWindow() { return GameWindowManager::Get().FindWindow("OptionMenuWindow"); }

// The mean brightness (r + g + b) of the frame over the middle of a
// button's picture (6 x 1.25 units), as shown in `window`.
double Brightness(const std::vector<uint8_t>& frame, const GameWindow& window, const Entity& button)
{
    const MainWindow& main = GetMainWindow();
    const glm::vec3 centre = button.transform.WorldPosition();
    const glm::vec2 a = window.WorldToScreenPixels(centre - glm::vec3(2.4f, 0.4f, 0.0f));
    const glm::vec2 b = window.WorldToScreenPixels(centre + glm::vec3(2.4f, 0.4f, 0.0f));
    double sum = 0.0;
    int count = 0;
    for (int py = int(std::min(a.y, b.y)); py <= int(std::max(a.y, b.y)); ++py)
        for (int x = int(std::min(a.x, b.x)); x <= int(std::max(a.x, b.x)); ++x) {
            const int y = main.height - 1 - py;
            if (x < 0 || y < 0 || x >= main.width || y >= main.height)
                continue;
            const uint8_t* p = &frame[(static_cast<size_t>(y) * main.width + x) * 4];
            sum += p[0] + p[1] + p[2];
            ++count;
        }
    return count ? sum / count : 0.0;
}

// The colour of the frame where an entity's centre is shown.
Rgba PixelAt(const std::vector<uint8_t>& frame, const GameWindow& window, const Entity& entity)
{
    const MainWindow& main = GetMainWindow();
    const glm::vec2 at = window.WorldToScreenPixels(entity.transform.WorldPosition());
    const int x = int(at.x), y = main.height - 1 - int(at.y);
    const uint8_t* p = &frame[(static_cast<size_t>(y) * main.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class OptionsDialogTest : public MenuTest {
protected:
    // Opens the options from the main menu and leaves the cursor off every button.
    void OpenTheOptions()
    {
        ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "OptionsButton");
        input.At(input.frame + 3, [this] { input.MoveCursor(2.0, 2.0); });
        ASSERT_EQ(input.RunFrames(5), 5);
        ASSERT_TRUE(IsWindowOpen("OptionMenuWindow"));
    }

    // A click on an options entity, then the cursor away so no hover tints it.
    void Click(const std::string& name)
    {
        ClickAt(input, input.frame, "OptionMenuWindow", "OptionMenu", name);
        input.At(input.frame + 3, [this] { input.MoveCursor(2.0, 2.0); });
        ASSERT_EQ(input.RunFrames(5), 5);
    }

    // What a new run does with the file: the defaults, then the file.
    void StartAnotherRunWith(const std::string& path)
    {
        StopUsingSettingsFile();
        UseSettings(path, Settings{});
        UseSettingsFile(path);
        ASSERT_EQ(input.RunFrames(2), 2);
    }

    PresentedFrameInput input;
};

TEST_F(OptionsDialogTest, EveryChoiceIsLitWrittenAndReadByTheNextRun)
{
    const std::string path = TempPath("options-choices/settings.json");
    ASSERT_TRUE(SaveSettingsFile(path, Settings{}));
    LoadShippedScene();
    UseSettingsFile(path);
    OpenTheOptions();
    const struct {
        const char* click;
        const char* other;
        std::function<bool(const Settings&)> chosen; // the clicked button's choice is in force
    } pairs[] = {
        {"SoundOffButton", "SoundOnButton", [](const Settings& s) { return !s.soundOn; }},
        {"DrawnDesktopButton", "MyDesktopButton", [](const Settings& s) { return s.desktop == DesktopChoice::Drawn; }},
        {"VsyncOffButton", "VsyncOnButton",
         [](const Settings& s) { return s.frameRate == FrameRateChoice::Unlimited; }},
        {"FlashesOffButton", "FlashesOnButton", [](const Settings& s) { return s.reduceFlashing; }},
    };
    auto litShown = [&](const char* lit, const char* dim) {
        Entity* a = PageEntity("OptionMenu", lit);
        Entity* b = PageEntity("OptionMenu", dim);
        EXPECT_TRUE(a && b);
        if (!a || !b)
            return;
        EXPECT_TRUE(GetComponent<ButtonComponent>(a)->IsLit()) << lit;
        EXPECT_FALSE(GetComponent<ButtonComponent>(b)->IsLit()) << dim;
        const double bright = Brightness(input.last, *OptionsWindow(), *a);
        const double dimmed = Brightness(input.last, *OptionsWindow(), *b);
        EXPECT_GT(bright, 1.5 * dimmed) << lit << " lit, " << dim << " dimmed on screen";
    };
    // On opening: the file's choices (the defaults) are the lit ones.
    for (const auto& pair : pairs)
        litShown(pair.other, pair.click);
    const MainWindow& main = GetMainWindow();
    std::filesystem::create_directories("test-output/options");
    SavePng("test-output/options/defaults-" + std::to_string(main.height) + ".png", input.last, main.width,
            main.height);

    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.click);
        Click(pair.click);
        EXPECT_TRUE(pair.chosen(CurrentSettings()));
        EXPECT_TRUE(pair.chosen(LoadSettingsFile(path))) << "written at once";
        litShown(pair.click, pair.other);
    }
    EXPECT_TRUE(Audio().sfxGroup->IsMuted());
    EXPECT_TRUE(ReduceFlashing());
    SavePng("test-output/options/changed-" + std::to_string(main.height) + ".png", input.last, main.width,
            main.height);

    // The next run starts with the choices shown as they were left.
    StartAnotherRunWith(path);
    EXPECT_TRUE(Audio().sfxGroup->IsMuted());
    EXPECT_TRUE(ReduceFlashing());
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.click);
        EXPECT_TRUE(pair.chosen(CurrentSettings()));
        litShown(pair.click, pair.other);
    }

    // And back with the keys: the highlight runs row by row (Sound On, Sound
    // Off, the slider, then the pairs), Enter presses.
    const int downs[] = {1, 3, 2, 2}; // to Sound On, My Desktop, VSync On, Flashes On
    for (size_t i = 0; i < std::size(pairs); ++i) {
        SCOPED_TRACE(pairs[i].other);
        for (int d = 0; d < downs[i]; ++d) {
            PressAt(input, input.frame, GLFW_KEY_DOWN);
            ASSERT_EQ(input.RunFrames(2), 2);
        }
        PressAt(input, input.frame, GLFW_KEY_ENTER);
        ASSERT_EQ(input.RunFrames(3), 3);
        EXPECT_FALSE(pairs[i].chosen(CurrentSettings()));
        EXPECT_FALSE(pairs[i].chosen(LoadSettingsFile(path)));
        EXPECT_TRUE(GetComponent<ButtonComponent>(PageEntity("OptionMenu", pairs[i].other))->IsLit());
    }
    EXPECT_FALSE(Audio().sfxGroup->IsMuted());
    EXPECT_FALSE(ReduceFlashing());
}

TEST_F(OptionsDialogTest, TheVolumeSliderClicksDragsAndStepsScalesTheMixAndIsKept)
{
    const std::string path = TempPath("options-volume/settings.json");
    ASSERT_TRUE(SaveSettingsFile(path, Settings{}));
    LoadShippedScene();
    UseSettingsFile(path);
    // A steady tone in both groups.
    Sound* tone = nullptr;
    ASSERT_EQ(Audio().audioSystem->CreateSound(WriteToneFile("volume-tone", 30.0, 0.2), AUDIO_MODE_2D, &tone),
              AUDIO_OK);
    Channel sfxVoice, musicVoice;
    ASSERT_EQ(Audio().audioSystem->PlaySound(tone, Audio().sfxGroup, false, &sfxVoice), AUDIO_OK);
    ASSERT_EQ(Audio().audioSystem->PlaySound(tone, Audio().musicGroup, false, &musicVoice), AUDIO_OK);
    const double fullLevel = CapturedLevel(0.2);
    ASSERT_GT(fullLevel, 0.1);
    // The level once the buttons' own sounds have ended.
    auto settledLevel = [] {
        CapturedLevel(1.0);
        return CapturedLevel(0.2);
    };

    OpenTheOptions();
    Entity* slider = PageEntity("OptionMenu", "VolumeSlider");
    Entity* knob = PageEntity("OptionMenu", "VolumeKnob");
    ASSERT_TRUE(slider && knob);
    SliderComponent* component = GetComponent<SliderComponent>(slider);
    ASSERT_NE(component, nullptr);
    const float left = slider->transform.WorldPosition().x - component->halfTravel;
    const float right = slider->transform.WorldPosition().x + component->halfTravel;
    // Full volume: the knob at the right end, shown there.
    EXPECT_NEAR(knob->transform.WorldPosition().x, right, 1e-4f);
    const Rgba knobShown = PixelAt(input.last, *OptionsWindow(), *knob);
    EXPECT_GT(knobShown.g, 150) << knobShown;
    EXPECT_GT(int(knobShown.g), int(knobShown.r) + 40) << "the knob's green line";

    // A click on the middle of the track: half volume, half the amplitude.
    Click("VolumeSlider");
    const float half = CurrentSettings().volume;
    EXPECT_NEAR(half, 0.5f, 0.02f);
    EXPECT_NEAR(LoadSettingsFile(path).volume, half, 1e-6f) << "written at once";
    EXPECT_FLOAT_EQ(Audio().audioSystem->GetMasterVolume(), half);
    EXPECT_NEAR(settledLevel(), fullLevel * half, 0.03 * fullLevel);
    EXPECT_NEAR(knob->transform.WorldPosition().x, left + half * (right - left), 1e-3f);
    const Rgba knobMoved = PixelAt(input.last, *OptionsWindow(), *knob);
    EXPECT_GT(int(knobMoved.g), int(knobMoved.r) + 40) << "the knob is drawn where it went";

    // Sound Off still silences everything; Sound On brings back the half level.
    Click("SoundOffButton");
    EXPECT_LT(settledLevel(), kSilence);
    Click("SoundOnButton");
    EXPECT_NEAR(settledLevel(), fullLevel * half, 0.03 * fullLevel);

    // A drag that starts on the track and leaves it past the left end: silence.
    input.At(input.frame, [this, slider] {
        const glm::vec2 at = OptionsWindow()->WorldToScreenPixels(slider->transform.WorldPosition());
        input.MoveCursor(at.x, at.y);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    });
    for (int step = 1; step <= 6; ++step)
        input.At(input.frame + 1 + step, [this, slider, component, step] {
            const glm::vec3 world = slider->transform.WorldPosition();
            const glm::vec2 at = OptionsWindow()->WorldToScreenPixels(world - glm::vec3(component->halfTravel * step / 4.0f, 0, 0));
            input.MoveCursor(at.x, at.y - 8.0 * step); // off the track's row too
        });
    input.At(input.frame + 9, [this] { input.MouseUp(GLFW_MOUSE_BUTTON_LEFT); });
    ASSERT_EQ(input.RunFrames(11), 11);
    EXPECT_FLOAT_EQ(CurrentSettings().volume, 0.0f);
    EXPECT_NEAR(knob->transform.WorldPosition().x, left, 1e-4f);
    EXPECT_LT(settledLevel(), kSilence);
    // Released: moving on leaves the volume alone.
    input.At(input.frame, [this, slider] {
        const glm::vec2 at = OptionsWindow()->WorldToScreenPixels(slider->transform.WorldPosition());
        input.MoveCursor(at.x, at.y);
    });
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_FLOAT_EQ(CurrentSettings().volume, 0.0f);

    // The keys: down to the slider (Sound On, Sound Off, the slider), then
    // Right steps it up by 5 % and Left down, and the highlight stays.
    input.At(input.frame, [this] { input.MoveCursor(2.0, 2.0); });
    for (int d = 0; d < 3; ++d) {
        PressAt(input, input.frame + 2 * d, GLFW_KEY_DOWN);
    }
    ASSERT_EQ(input.RunFrames(7), 7);
    for (int r = 0; r < 12; ++r)
        PressAt(input, input.frame + 2 * r, GLFW_KEY_RIGHT);
    ASSERT_EQ(input.RunFrames(25), 25);
    EXPECT_NEAR(CurrentSettings().volume, 0.6f, 1e-6f);
    PressAt(input, input.frame, GLFW_KEY_LEFT);
    PressAt(input, input.frame + 2, GLFW_KEY_LEFT);
    ASSERT_EQ(input.RunFrames(5), 5);
    EXPECT_NEAR(CurrentSettings().volume, 0.5f, 1e-6f);
    EXPECT_NEAR(LoadSettingsFile(path).volume, 0.5f, 1e-6f);
    EXPECT_NEAR(knob->transform.WorldPosition().x, (left + right) / 2, 1e-3f);
    EXPECT_NEAR(settledLevel(), fullLevel * 0.5, 0.03 * fullLevel);

    // The next run starts at that volume.
    Audio().audioSystem->SetMasterVolume(1.0f);
    StartAnotherRunWith(path);
    EXPECT_FLOAT_EQ(Audio().audioSystem->GetMasterVolume(), 0.5f);
    EXPECT_NEAR(knob->transform.WorldPosition().x, (left + right) / 2, 1e-3f);
}

class ContinueTest : public MenuTest {
protected:
    Entity* ContinueButton() { return PageEntity("MainMenu", "ContinueButton"); }
    bool ContinueShown()
    {
        Entity* button = ContinueButton();
        return button && button->IsActive();
    }
    std::string ActiveModules()
    {
        std::string out;
        for (int module = 1; module <= 3; ++module)
            if (ModuleManagerComponent* manager = GetModuleManager(module); manager && manager->entity->IsActive())
                out += std::to_string(module);
        return out;
    }
    ScriptedInput input;
};

TEST_F(ContinueTest, ContinueStartsTheHighestModuleReachedAndAWinForgetsIt)
{
    const std::string path = TempPath("continue/progress.json");
    std::filesystem::remove(path);
    LoadShippedScene();
    UseProgressFile(path);
    ASSERT_EQ(input.RunFrames(2), 2);
    ASSERT_NE(ContinueButton(), nullptr);
    EXPECT_FALSE(ContinueShown()) << "nothing reached yet";

    // Start, then module 2 (as its collider or the key 2 enter it).
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_FALSE(std::filesystem::exists(path)) << "module 1 is where Start goes anyway";
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(3), 3);
    ASSERT_EQ(ActiveModules(), "2");
    EXPECT_EQ(LoadProgressFile(path), 2) << "written at once";
    // Back to module 1: the highest stays.
    PressAt(input, input.frame, GLFW_KEY_1);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(LoadProgressFile(path), 2);

    // The next run: the main menu offers Continue, which starts module 2
    // with its tool windows.
    StopUsingProgressFile();
    Menus().savedModule.reset();
    ReturnToMainMenu();
    SetOpen("GameWindow", false);
    UseProgressFile(path);
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(ContinueShown());
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "ContinueButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_FALSE(IsWindowOpen("MainMenuWindow"));
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    EXPECT_TRUE(IsWindowOpen("EMFWindow"));
    EXPECT_FALSE(IsWindowOpen("EMPWindow"));
    EXPECT_EQ(ActiveModules(), "2");
    EXPECT_FALSE(Frame().paused);
    Entity* player = FindEntity("PlayerCharacter");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsActive());

    // Module 3, then the goal: the win forgets the progress.
    PressAt(input, input.frame, GLFW_KEY_3);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(LoadProgressFile(path), 3);
    Entity* goal = FindFirstEntityWith<WinWindowComponent>();
    ASSERT_NE(goal, nullptr);
    player->transform.SetWorldPosition(goal->transform.WorldPosition());
    ASSERT_EQ(input.RunFrames(3), 3);
    ASSERT_TRUE(IsWindowOpen("WinScreenWindow"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ContinueModule(), std::nullopt);
    ReturnToMainMenu();
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_FALSE(ContinueShown());

    // Without progress, a click where Continue would be does nothing.
    SetOpen("WinScreenWindow", false);
    ClickAt(input, input.frame, "MainMenuWindow", "MainMenu", "ContinueButton");
    ASSERT_EQ(input.RunFrames(4), 4);
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow"));
}

TEST_F(ContinueTest, ABrokenProgressFileShowsNoContinueAndOneWarningNamingIt)
{
    LoadShippedScene();
    const std::string path = TempPath("continue-broken/progress.json");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "module two, probably"},
        {"wrong type", R"({"module": "2"})"},
        {"not an object", R"([2])"},
        {"out of range", R"({"module": 7})"},
        {"huge", R"({"module": 2, "x": ")" + std::string(100000, 'x') + "\"}"},
    };
    auto expectNoContinue = [&](const char* what, size_t warnings) {
        SCOPED_TRACE(what);
        LogCapture log;
        Menus().savedModule.reset();
        UseProgressFile(path);
        ASSERT_EQ(input.RunFrames(2), 2);
        EXPECT_FALSE(ContinueShown());
        size_t count = 0, naming = 0;
        for (const LoggedLine& line : log.Lines())
            if (line.level == LOG_LEVEL_WARNING) {
                ++count;
                naming += line.message.find(path) != std::string::npos;
            }
        EXPECT_EQ(count, warnings);
        EXPECT_EQ(naming, warnings);
    };
    std::filesystem::remove(path);
    expectNoContinue("missing", 0);
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary) << c.text;
        expectNoContinue(c.what, 1);
    }
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        expectNoContinue(kind.name, 1);
        RemoveSpecialFile(path);
    }
}

} // namespace
