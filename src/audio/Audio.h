// The game's three audio handles, created once at start-up and kept for the
// whole run: the system and the groups "sfx" (every sound the game plays) and
// "music" (which only follows "sfx" when the game pauses or mutes).
#pragma once
#include "audio/AudioSystem.h"

extern AudioSystem* audioSystem;
extern ChannelGroup* sfxGroup;
extern ChannelGroup* musicGroup;

inline constexpr int kAudioChannels = 32;

// Start-up: creates and initialises the system with 32 channels, then the
// groups "sfx" and "music". Failures print "FMOD broke" and start-up goes on
// with whatever handles exist. Runs once; later calls do nothing, so a test
// that wants another output (AUDIO_INIT_CAPTURE, or a device name no backend
// knows for the silent output that follows the scripted clock) starts audio
// itself before the game's start-up does.
void StartAudio(unsigned flags = AUDIO_INIT_NORMAL, const AudioInitOptions* options = nullptr);
// Frame loop: one Update of the system.
void UpdateAudio();
