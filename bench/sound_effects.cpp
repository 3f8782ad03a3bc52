// Sound effects: how long each takes to load, how loud it plays at the gain
// the game uses (peak and RMS of the captured mix, as counters), and what a
// full set of voices costs to mix.
//   build/bench/sound_effects --benchmark_counters_tabular=true
#include <string>

#include <benchmark/benchmark.h>

#include "audio/AudioLevels.h"
#include "audio/AudioSystem.h"

namespace {

// A file name under ./Assets/ (without ".mp3") and the channel volume it is measured at.
struct Effect {
    const char* name;
    float gain;
};

// The benchmark's argument indexes this table through DenseRange, so each entry becomes one case.
// Radar_03 appears twice, giving one row at gain 7 and one at gain 6.
const Effect kEffects[] = {
    {"Hit_04", 1},        {"GZClick_Click_01", 1}, {"Radar_03", 7},   {"Radar_03", 6},
    {"LaserShot_04", 1},  {"ScreenCrack", 1},      {"ToolPickupSFX", 1}, {"BatteryPickup", 1},
    {"RoomWhoosh", 1},    {"PopupChime", 1},       {"WinJingle", 1},  {"LoseJingle", 1},
};

// Thirty-two voices in capture mode, which is the count BM_MixAllVoices keeps busy.
AudioSystem* CaptureSystem()
{
    AudioSystem* system = nullptr;
    AudioSystem::Create(&system);
    system->Init(32, AUDIO_INIT_CAPTURE);
    return system;
}

std::string EffectPath(const char* name) { return std::string("./Assets/") + name + ".mp3"; }

void BM_LoadAndPlayEffect(benchmark::State& state)
{
    const Effect& effect = kEffects[state.range(0)];
    // The gain is cut to an int for the label, so a gain of 1 reads "at gain 1".
    state.SetLabel(std::string(effect.name) + " at gain " + std::to_string(static_cast<int>(effect.gain)));
    AudioSystem* system = CaptureSystem();
    Sound* sound = nullptr;
    for (auto _ : state) {
        // From the second iteration on, the last sound is released before loading again. The
        // timing covers release plus load, and only the final load outlives the loop.
        if (sound)
            system->ReleaseSound(sound);
        if (system->CreateSound(EffectPath(effect.name), AUDIO_MODE_2D, &sound) != AUDIO_OK) {
            state.SkipWithError("sound did not load (run from the build folder)");
            break;
        }
    }
    // Measured once, after timing, on the last sound loaded. Exactly as many frames as the sound
    // has are captured, so peak and RMS span the whole effect.
    if (sound) {
        Channel channel;
        system->PlaySound(sound, nullptr, false, &channel);
        channel.SetVolume(effect.gain);
        const auto frames = static_cast<int>(sound->GetFrames());
        const AudioLevels levels = MeasureLevels(CaptureFrames(*system, frames));
        state.counters["seconds"] = sound->GetLengthSeconds();
        state.counters["peak"] = levels.peak;
        state.counters["rms"] = levels.rms;
    }
    system->Release();
}
BENCHMARK(BM_LoadAndPlayEffect)->DenseRange(0, std::size(kEffects) - 1)->Unit(benchmark::kMillisecond);

// Mixing 10 ms of output with every voice busy.
void BM_MixAllVoices(benchmark::State& state)
{
    AudioSystem* system = CaptureSystem();
    Sound* sound = nullptr;
    system->CreateSound(EffectPath("LoseJingle"), AUDIO_MODE_2D, &sound);
    // 441 stereo frames, 882 floats, are the 10 ms above at 44,100 frames a second.
    std::vector<float> out(441 * 2);
    for (auto _ : state) {
        state.PauseTiming();
        // Untimed refill: voices that ended during the last render are replayed, so each timed
        // render mixes all 32.
        if (system->GetActiveVoiceCount() < 32)
            for (int i = system->GetActiveVoiceCount(); i < 32; ++i)
                system->PlaySound(sound, nullptr, false, nullptr);
        state.ResumeTiming();
        system->RenderFrames(out.data(), 441);
    }
    system->Release();
}
BENCHMARK(BM_MixAllVoices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
