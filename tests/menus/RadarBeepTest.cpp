// The detector's radar on the captured mix, in the real frame loop with the
// shipped scene in module 2: a ghost held (stunned) in the red range beeps
// every quarter second, louder than one in the yellow range, which beeps every
// half second; with the detector's window closed the radar's timer stands and
// nothing beeps.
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
#include "game/GhostComponent.h"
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
        for (int i = 0; i < frames; ++i) {
            input.RunFrames(1);
            const std::vector<float> mix = CaptureFrames(*audioSystem, kSamplesPerFrame);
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
    ASSERT_NE(audioSystem, nullptr);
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

TEST_F(RadarBeepTest, ClosedDetectorWindowStopsTheTimerAndTheBeeps)
{
    ASSERT_NE(audioSystem, nullptr);
    Setup(2.0f);
    GameWindowManager::Get().FindWindow("EMFWindow")->isOpen = false;
    Listen(30); // the last beep dies away
    const float timer = controller->beepTimer;
    const Heard heard = Listen(90);
    EXPECT_TRUE(heard.onsets.empty());
    EXPECT_FLOAT_EQ(controller->beepTimer, timer);
}

} // namespace
