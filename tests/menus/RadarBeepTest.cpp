// The detector's radar on the captured mix, in the real frame loop with the
// shipped scene in module 2: a ghost held (stunned) in the red range beeps
// every quarter second, louder than one in the yellow range, which beeps every
// half second; the lit lamp flashes with every beep, so a player without sound
// is warned too; with the detector's window closed the radar's timer stands
// and nothing beeps.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "audio/AudioLevels.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"
#include "game/EMFCameraComponent.h"
#include "game/GhostComponent.h"
#include "render/Framebuffer.h"
#include "support/GlContext.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;
constexpr float kSounding = 0.01f;

struct Heard {
    std::vector<int> onsets; // frames where a beep starts
    float loudest = 0.0f;
    int lampFlashes = 0; // beeps seen on the lamps, heard or not
};

class RadarBeepTest : public MenuTest {
protected:
    // The game in module 2 with its first ghost stunned (so it stays put)
    // `distance` units right of the hunter, the beeps of the start heard out.
    void Setup(float distance)
    {
        LoadShippedScene();
        ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
        ASSERT_EQ(input.RunFrames(5), 5);
        PressAt(input, input.frame, GLFW_KEY_2);
        ASSERT_EQ(input.RunFrames(4), 4);
        std::vector<Entity*> ghosts;
        CollectEntitiesWithIn<GhostComponent>(FindEntity("Module2"), ghosts);
        ASSERT_FALSE(ghosts.empty());
        ghost = GetComponent<GhostComponent>(ghosts.front());
        Entity* hunter = FindEntity("PlayerCharacter");
        StunGhost(ghost);
        ghost->stunLifetime = 100.0f;
        ghost->entity->transform.SetWorldPosition(hunter->transform.WorldPosition() +
                                                  glm::vec3(distance, 0.0f, 0.0f));
        controller = GetComponent<CharacterControllerComponent>(hunter);
        Listen(90); // the module's chime and the first beeps
    }

    Heard Listen(int frames)
    {
        Heard heard;
        int quietFrames = 0; // a beep already sounding is no onset
        float brightness = ActiveEmfCamera() ? ActiveEmfCamera()->Brightness() : 0.0f;
        for (int i = 0; i < frames; ++i) {
            input.RunFrames(1);
            // Between beeps the lamps only dim: a brighter frame is a beep.
            const float now = ActiveEmfCamera() ? ActiveEmfCamera()->Brightness() : 0.0f;
            if (now > brightness)
                ++heard.lampFlashes;
            brightness = now;
            const std::vector<float> mix = CaptureFrames(*Audio().audioSystem, kSamplesPerFrame);
            float peak = 0.0f;
            for (float v : mix)
                peak = std::max(peak, std::abs(v));
            heard.loudest = std::max(heard.loudest, peak);
            if (peak > kSounding) {
                if (quietFrames >= 2)
                    heard.onsets.push_back(i);
                quietFrames = 0;
            } else {
                ++quietFrames;
            }
        }
        return heard;
    }

    static void ExpectSpacing(const Heard& heard, int frames)
    {
        std::string at;
        for (int onset : heard.onsets)
            at += std::to_string(onset) + " ";
        SCOPED_TRACE("beeps at frames " + at);
        ASSERT_GE(heard.onsets.size(), 3u);
        for (size_t i = 1; i < heard.onsets.size(); ++i)
            EXPECT_NEAR(heard.onsets[i] - heard.onsets[i - 1], frames, 1) << "between beeps " << i - 1 << " and " << i;
    }

    ScriptedInput input{kFrame};
    GhostComponent* ghost = nullptr;
    CharacterControllerComponent* controller = nullptr;
};

TEST_F(RadarBeepTest, RedRangeBeepsEveryQuarterSecondLouderThanYellowEveryHalf)
{
    ASSERT_NE(Audio().audioSystem, nullptr);
    Setup(2.0f);
    const Heard red = Listen(120);
    ExpectSpacing(red, 15);

    ghost->entity->transform.SetWorldPosition(FindEntity("PlayerCharacter")->transform.WorldPosition() +
                                              glm::vec3(4.5f, 0.0f, 0.0f));
    Listen(40);
    const Heard yellow = Listen(150);
    ExpectSpacing(yellow, 30);
    EXPECT_GT(red.loudest, yellow.loudest * 1.05f);
    EXPECT_LT(red.loudest, 1.0f) << "the ping is quiet enough at source not to clip at gain 7";
}

// The red lamp's brightness in the detector window's own picture, frame by
// frame, next to the beeps heard: brightest on a beep's frame, dim between.
TEST_F(RadarBeepTest, TheLitLampFlashesWithEachBeep)
{
    ASSERT_NE(Audio().audioSystem, nullptr);
    Setup(2.0f);
    GameWindow* emf = GameWindowManager::Get().FindWindow("EMFWindow");
    Entity* lamp = FindEntity("EMFLightRed");
    ASSERT_NE(lamp, nullptr);
    auto brightness = [&] {
        const Framebuffer* drawn = GameWindowManager::Get().RenderWindowContent(*emf);
        const glm::vec4 c = emf->WorldToWindow(lamp->transform.WorldPosition());
        const int x = static_cast<int>((c.x + 1.0f) * 0.5f * emf->pixelSize.x);
        const int y = static_cast<int>((c.y + 1.0f) * 0.5f * emf->pixelSize.y);
        const std::vector<uint8_t> px = ReadPixels(drawn->id, x - 1, y - 1, 3, 3);
        int red = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            red += px[i];
        return red / 9;
    };
    std::vector<int> level;
    std::vector<bool> beeping;
    int quietFrames = 0;
    for (int i = 0; i < 60; ++i) {
        input.RunFrames(1);
        float peak = 0.0f;
        for (float v : CaptureFrames(*Audio().audioSystem, kSamplesPerFrame))
            peak = std::max(peak, std::abs(v));
        beeping.push_back(peak > kSounding && quietFrames >= 2);
        quietFrames = peak > kSounding ? 0 : quietFrames + 1;
        level.push_back(brightness());
    }
    const int brightest = *std::max_element(level.begin(), level.end());
    const int dimmest = *std::min_element(level.begin(), level.end());
    EXPECT_LT(dimmest, brightest * 0.7) << "the lamp dims between beeps";
    int onsets = 0;
    for (size_t i = 0; i + 12 < level.size(); ++i)
        if (beeping[i]) {
            ++onsets;
            // The beep is heard in the frame after it was played.
            EXPECT_GE(std::max(level[i], i > 0 ? level[i - 1] : 0), brightest - 8) << "bright at the beep of frame " << i;
            EXPECT_LT(level[i + 12], brightest * 0.7) << "dim a fifth of a second after the beep of frame " << i;
        }
    EXPECT_GE(onsets, 2);
}

TEST_F(RadarBeepTest, ClosedDetectorWindowStopsTheTimerAndTheBeeps)
{
    ASSERT_NE(Audio().audioSystem, nullptr);
    Setup(2.0f);
    GameWindowManager::Get().FindWindow("EMFWindow")->isOpen = false;
    Listen(30); // the last beep dies away
    const float timer = controller->beepTimer;
    const Heard heard = Listen(90);
    EXPECT_TRUE(heard.onsets.empty());
    EXPECT_FLOAT_EQ(controller->beepTimer, timer);
}

// While the light is green the beep's gain is 0 from its first sample: every
// 2 s a new beep starts, and one started at full gain and turned down a frame
// later would click. Round it, the red and yellow beeps keep their levels.
TEST_F(RadarBeepTest, GreenLightBeepsAreSilentFromTheirFirstSampleWhileRedAndYellowSound)
{
    ASSERT_NE(Audio().audioSystem, nullptr);
    Setup(2.0f);
    // Only the held ghost counts for the lights.
    std::vector<Entity*> ghosts;
    CollectEntitiesWithIn<GhostComponent>(FindEntity("Module2"), ghosts);
    for (Entity* other : ghosts)
        if (other != ghost->entity)
            other->SetActive(false);
    Entity* hunter = FindEntity("PlayerCharacter");
    auto place = [&](float distance) {
        ghost->entity->transform.SetWorldPosition(hunter->transform.WorldPosition() + glm::vec3(distance, 0, 0));
    };
    const Heard red = Listen(60);
    place(60.0f);
    Listen(30); // the last red beep dies away
    ASSERT_NE(ActiveEmfCamera(), nullptr);
    ASSERT_FALSE(ActiveEmfCamera()->Lights().red || ActiveEmfCamera()->Lights().yellow) << "the light is green";
    const Heard green = Listen(300);
    place(4.5f);
    Listen(40);
    const Heard yellow = Listen(90);

    EXPECT_GE(green.lampFlashes, 2) << "the green light still beeps every 2 s, at gain 0";
    EXPECT_EQ(green.loudest, 0.0f) << "not even the first frame of a beep is heard";
    EXPECT_FALSE(red.onsets.empty());
    EXPECT_FALSE(yellow.onsets.empty());
    EXPECT_GT(red.loudest, yellow.loudest * 1.05f);
    EXPECT_GT(yellow.loudest, 10 * kSounding);
}

} // namespace
