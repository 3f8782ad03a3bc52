// The game's sound effects, played through the engine at the gains the game
// uses: every one loads, is heard, and none clips.
#include <algorithm>
#include <cstdio>

#include "AudioTestSupport.h"

namespace {

struct Effect {
    const char* name;
    float gain;        // the loudest gain the game plays it at
    double maxSeconds; // how long it may ring
};

// The radar ping repeats every 0.25 s at gain 7 and must end before the next.
const Effect kEffects[] = {
    {"Hit_04", 1.0f, 0.15},          {"GZClick_Click_01", 1.0f, 0.15}, {"Radar_03", 7.0f, 0.2},
    {"LaserShot_04", 1.0f, 0.6},     {"ScreenCrack", 1.0f, 1.0},       {"ToolPickupSFX", 1.0f, 0.8},
    {"BatteryPickup", 1.0f, 0.4},    {"RoomWhoosh", 1.0f, 0.8},        {"PopupChime", 1.0f, 1.0},
    {"WinJingle", 1.0f, 2.0},        {"LoseJingle", 1.0f, 2.0},
};

} // namespace

TEST_F(CaptureTest, GameEffectsAreAudibleShortAndDoNotClip)
{
    float radarPeak = 0.0f;
    float loudestOtherPeak = 0.0f;
    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        Sound* sound = Load(std::string("./Assets/") + effect.name + ".mp3");
        ASSERT_NE(sound, nullptr);
        EXPECT_LE(sound->GetLengthSeconds(), effect.maxSeconds);
        EXPECT_GT(sound->GetLengthSeconds(), 0.03);

        Channel channel;
        ASSERT_EQ(system->PlaySound(sound, sfx, false, &channel), AUDIO_OK);
        channel.SetVolume(effect.gain);
        const AudioLevels levels = MeasureLevels(Mix(sound->GetLengthSeconds()));
        std::printf("%-18s gain %.0f  length %.3f s  peak %.3f  rms %.4f\n", effect.name, effect.gain,
                    sound->GetLengthSeconds(), levels.peak, levels.rms);
        EXPECT_LT(levels.peak, 0.9f) << "clips, or nearly, at the game's gain";
        EXPECT_GT(levels.peak, 0.25f) << "too quiet to notice";
        EXPECT_GT(levels.rms, 0.02);
        if (std::string(effect.name) == "Radar_03")
            radarPeak = levels.peak;
        else
            loudestOtherPeak = std::max(loudestOtherPeak, levels.peak);
        Mix(0.05);
        bool playing = true;
        channel.IsPlaying(&playing);
        EXPECT_FALSE(playing);
    }
    // The detector beeps through everything else: even with peaks lined up, a
    // ping and any one effect stay below full scale.
    EXPECT_LT(radarPeak + loudestOtherPeak, 1.0f);
}
