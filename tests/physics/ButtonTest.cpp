// Buttons through the real frame loop: a scripted cursor and mouse, the cursor
// passes, and the sounds measured on the captured mix.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "audio/Audio.h"
#include "audio/AudioComponent.h"
#include "audio/AudioLevels.h"
#include "audio/SoundResource.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "physics/ButtonComponent.h"
#include "base/Context.h"
#include "physics/CursorEvents.h"
#include "physics/PhysicsEvents.h"
#include "platform/Input.h"
#include "physics/SquareColliderComponent.h"
#include "render/Sprite.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

namespace {

// Stands in for the game windows: one window over the whole main window whose
// world is the normalised cursor times 10. Only compared with null.
char windowToken;
GameWindow* const kWholeScreen = reinterpret_cast<GameWindow*>(&windowToken);
CursorHit WholeScreen(glm::vec2 cursor) { return {kWholeScreen, cursor, cursor * 10.0f}; }

// Pixels of the 320 x 240 main window: the button spans world -1..1, pixels
// 144..176 by 108..132.
constexpr double kOnX = 160, kOnY = 120;
constexpr double kOffX = 20, kOffY = 20;
constexpr double kAudible = 0.01; // RMS of the game's effects is well above this

std::string ClassName(const Component* component) { return DemangledTypeName(typeid(*component)); }

std::vector<std::string> ClassNames(const Entity* entity)
{
    std::vector<std::string> names;
    for (const Component* component : entity->components)
        names.push_back(ClassName(component));
    return names;
}

SoundResource* CachedSound(const char* name)
{
    SoundResource* sound = nullptr;
    EXPECT_TRUE(GetSound(name, sound)) << name;
    return sound;
}

bool Playing(const Channel& channel)
{
    bool playing = false;
    channel.IsPlaying(&playing);
    return playing;
}

class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sounds here are measured: the test's engine starts its audio on the
        // capture output before the shared start-up would open the default one.
        StartAudio(AUDIO_INIT_CAPTURE);
        if (!EnsureGlContext())
            GTEST_SKIP() << "no display for an OpenGL context";
        ASSERT_EQ(Audio().audioSystem->GetOutputKind(), AudioOutputKind::Capture);
        ClearScene();
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
        Ctx().physicsEvents->findCursorHit = WholeScreen;
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        ClearScene();
    }

    // A root entity "StartButton" with a 2 x 2 box collider and a button.
    ButtonComponent* MakeButton(const char* name = "StartButton")
    {
        Entity* entity = CreateEntity(name);
        AddComponent<SquareColliderComponent>(entity)->size = {2.0f, 2.0f};
        return AddComponent<ButtonComponent>(entity);
    }

    void Frame(double x, double y)
    {
        input.MoveCursor(x, y);
        ASSERT_EQ(input.RunFrames(1), 1);
    }
    static void Silence()
    {
        Audio().sfxGroup->Stop();
        CaptureFrames(*Audio().audioSystem, 64);
    }
    static double Level(double seconds)
    {
        return MeasureLevels(CaptureFrames(*Audio().audioSystem, static_cast<int>(seconds * Audio().audioSystem->GetSampleRate()))).rms;
    }
    static glm::vec3 Colour(const ButtonComponent* button)
    {
        return GetComponent<SpriteComponent>(button->entity)->material.FindUniform("Color")->As<glm::vec3>();
    }

    ScriptedInput input;
};

} // namespace

TEST_F(ButtonTest, AddingAButtonGivesItsEntityASpriteAndAVoiceAndLoadsItsSounds)
{
    Entity* bare = CreateEntity("Bare");
    ButtonComponent* button = AddComponent<ButtonComponent>(bare);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(ClassNames(bare), (std::vector<std::string>{"SpriteComponent", "AudioComponent", "ButtonComponent"}));
    EXPECT_EQ(button->hoverSound, CachedSound("Hit_04"));
    EXPECT_EQ(button->clickSound, CachedSound("GZClick_Click_01"));
    ASSERT_NE(button->hoverSound, nullptr);
    EXPECT_NE(button->hoverSound->sound, nullptr);
    EXPECT_NE(button->clickSound->sound, nullptr);
    EXPECT_FALSE(button->isHovered);
    EXPECT_FALSE(button->onClick);

    Entity* pictured = CreateEntity("Pictured");
    SpriteComponent* sprite = AddComponent<SpriteComponent>(pictured);
    AddComponent<ButtonComponent>(pictured);
    EXPECT_EQ(ClassNames(pictured), (std::vector<std::string>{"SpriteComponent", "AudioComponent", "ButtonComponent"}));
    EXPECT_EQ(pictured->components[0], sprite);

    Entity* voiced = CreateEntity("Voiced");
    AudioComponent* voice = AddComponent<AudioComponent>(voiced);
    AddComponent<SpriteComponent>(voiced);
    LogCapture log;
    AddComponent<ButtonComponent>(voiced);
    EXPECT_EQ(ClassNames(voiced), (std::vector<std::string>{"AudioComponent", "SpriteComponent", "ButtonComponent"}));
    EXPECT_EQ(voiced->components[0], voice);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(ButtonTest, SceneEnabledIsTheButtonsOwnFlag)
{
    ButtonComponent* button = MakeButton();
    button->from_json(nlohmann::json{{"componentName", "ButtonComponent"}, {"enabled", false}});
    EXPECT_FALSE(button->active);
    EXPECT_TRUE(button->enabled);
    nlohmann::json out;
    button->to_json(out);
    EXPECT_EQ(out, (nlohmann::json{{"componentName", "ButtonComponent"}, {"enabled", false}}));
}

TEST_F(ButtonTest, ClickOnTheFirstFrameOfAPressRunsTheActionThenPlaysTheClick)
{
    ButtonComponent* button = MakeButton();
    AudioComponent* voice = GetComponent<AudioComponent>(button->entity);
    int clicks = 0;
    std::vector<SoundResource*> soundAtClick;
    button->onClick = [&] {
        ++clicks;
        soundAtClick.push_back(voice->sound);
    };

    Frame(kOnX, kOnY); // Over, then Enter: the hover sound
    EXPECT_TRUE(button->isHovered);
    EXPECT_EQ(voice->sound, button->hoverSound);
    EXPECT_TRUE(Playing(voice->channel));
    EXPECT_GT(Level(0.05), kAudible);
    Silence();

    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOnX, kOnY); // the press is sampled at the end of this frame
    EXPECT_EQ(clicks, 0);
    Frame(kOnX, kOnY); // first frame of the press
    EXPECT_EQ(clicks, 1);
    // The action ran while the voice still held the hover sound; the click came after.
    EXPECT_EQ(soundAtClick, (std::vector<SoundResource*>{button->hoverSound}));
    EXPECT_EQ(voice->sound, button->clickSound);
    EXPECT_TRUE(Playing(voice->channel));
    EXPECT_GT(Level(0.05), kAudible);
    Silence();

    for (int i = 0; i < 5; ++i)
        Frame(kOnX + i, kOnY); // held: nothing more
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(Level(0.05), kAudible / 10);

    input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOnX, kOnY);
    Frame(kOnX, kOnY);
    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOnX, kOnY);
    Frame(kOnX, kOnY);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ReachingTheButtonWithTheMouseAlreadyHeldDoesNotClick)
{
    ButtonComponent* button = MakeButton();
    AudioComponent* voice = GetComponent<AudioComponent>(button->entity);
    int clicks = 0;
    button->onClick = [&] { ++clicks; };

    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOffX, kOffY);
    Frame(kOffX, kOffY);
    EXPECT_EQ(GetMouseButtonState(), MOUSE_HELD);
    Frame(kOnX, kOnY); // arrives held
    Frame(kOnX, kOnY);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isHovered);
    EXPECT_EQ(voice->sound, button->hoverSound) << "hovered, never clicked";
}

TEST_F(ButtonTest, ArrivingOnTheFrameOfThePressClicksBeforeTheHoverSound)
{
    ButtonComponent* button = MakeButton();
    AudioComponent* voice = GetComponent<AudioComponent>(button->entity);
    std::vector<bool> hoveredAtClick;
    button->onClick = [&] { hoveredAtClick.push_back(button->isHovered); };

    Frame(kOffX, kOffY);
    // Both change during this frame's event polling.
    input.At(input.frame, [&] {
        input.MoveCursor(kOnX, kOnY);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    });
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_TRUE(hoveredAtClick.empty());
    ASSERT_EQ(input.RunFrames(1), 1); // Over (the click), then Enter (the hover)
    EXPECT_EQ(hoveredAtClick, std::vector<bool>{false});
    EXPECT_EQ(voice->sound, button->hoverSound);
    EXPECT_EQ(Audio().audioSystem->GetActiveVoiceCount(), 2) << "the click sounds on under the hover";
}

TEST_F(ButtonTest, EmptyActionInactiveEntityAndDisabledComponentStillClickWithSound)
{
    struct Case {
        const char* what;
        bool inactive, disabled;
    } cases[] = {{"plain, no action", false, false}, {"inactive entity", true, false}, {"disabled button", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonComponent* button = MakeButton();
        AudioComponent* voice = GetComponent<AudioComponent>(button->entity);
        int clicks = 0;
        if (c.inactive || c.disabled)
            button->onClick = [&] { ++clicks; };
        button->entity->SetActive(!c.inactive);
        button->SetEnabled(!c.disabled);

        Frame(kOnX, kOnY);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
        Frame(kOnX, kOnY);
        Frame(kOnX, kOnY);
        EXPECT_EQ(clicks, c.inactive || c.disabled ? 1 : 0);
        EXPECT_EQ(voice->sound, button->clickSound);
        EXPECT_GT(Level(0.05), kAudible);

        input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
        Frame(kOffX, kOffY);
        Frame(kOffX, kOffY);
        ClearScene();
        Silence();
    }
}

TEST_F(ButtonTest, HoverAndPressTintTheSpriteAndLeavingRestoresItsColour)
{
    ButtonComponent* button = MakeButton();
    SpriteComponent* sprite = GetComponent<SpriteComponent>(button->entity);
    const glm::vec3 own{0.5f, 1.0f, 1.0f};
    sprite->material.SetVec3("Color", own);

    Frame(kOnX, kOnY);
    EXPECT_EQ(Colour(button), own * kButtonHoverTint);
    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOnX, kOnY);
    Frame(kOnX, kOnY); // the click
    EXPECT_EQ(Colour(button), own * kButtonPressTint);
    Frame(kOnX, kOnY); // held
    EXPECT_EQ(Colour(button), own * kButtonPressTint);
    input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOnX, kOnY);
    Frame(kOnX, kOnY);
    EXPECT_EQ(Colour(button), own * kButtonHoverTint);
    Frame(kOffX, kOffY); // Exit
    EXPECT_FALSE(button->isHovered);
    EXPECT_EQ(Colour(button), own);

    // A press that began elsewhere shows no pressed look.
    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    Frame(kOffX, kOffY);
    Frame(kOffX, kOffY);
    Frame(kOffX, kOffY);
    Frame(kOnX, kOnY);
    Frame(kOnX, kOnY);
    EXPECT_EQ(Colour(button), own * kButtonHoverTint);
}

// An unlit (not chosen) button shows dimmed under its hover and press tints
// too, and lighting it while the cursor is on it keeps the hover until the
// cursor leaves; its own colour is never lost.
TEST_F(ButtonTest, AnUnlitButtonIsDimmedUnderItsTintsAndLightingItRestoresItsColour)
{
    ButtonComponent* button = MakeButton();
    SpriteComponent* sprite = GetComponent<SpriteComponent>(button->entity);
    const glm::vec3 own{0.5f, 1.0f, 1.0f};
    sprite->material.SetVec3("Color", own);

    button->SetLit(false);
    EXPECT_FALSE(button->IsLit());
    EXPECT_EQ(Colour(button), own * kButtonUnlitTint);
    Frame(kOnX, kOnY);
    EXPECT_EQ(Colour(button), own * kButtonHoverTint * kButtonUnlitTint);
    button->SetLit(true); // chosen while hovered
    EXPECT_EQ(Colour(button), own * kButtonHoverTint);
    button->SetLit(false);
    Frame(kOffX, kOffY); // Exit
    EXPECT_EQ(Colour(button), own * kButtonUnlitTint);
    button->SetHighlighted(true);
    EXPECT_EQ(Colour(button), own * kButtonHoverTint * kButtonUnlitTint);
    button->SetHighlighted(false);
    button->SetLit(true);
    EXPECT_EQ(Colour(button), own);
}
