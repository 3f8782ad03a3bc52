// Result codes and flags of our audio engine (OpenAL Soft for mixing and
// output, libsndfile for decoding). Every call returns a code; 0 is success.
#pragma once

enum AudioResult : int {
    AUDIO_OK = 0,
    AUDIO_ERR_INVALID_PARAM = 1,   // null pointer, empty name, bad count
    AUDIO_ERR_UNINITIALIZED = 2,   // the system has not been initialised
    AUDIO_ERR_INITIALIZED = 3,     // Init called twice
    AUDIO_ERR_OUTPUT = 4,          // no output at all, not even the silent one
    AUDIO_ERR_FILE_NOT_FOUND = 5,
    AUDIO_ERR_FILE_BAD = 6,        // unreadable, corrupt or empty sound file
    AUDIO_ERR_FORMAT = 7,          // decodable but not mono or stereo
    AUDIO_ERR_INVALID_HANDLE = 8,  // null or stale channel
    AUDIO_ERR_INTERNAL = 9,        // OpenAL refused a call
    AUDIO_ERR_WRONG_OUTPUT = 10,   // capture call on a system that does not capture
};

// Sound modes. Only 2D, fully decoded, non-looping sounds exist; the flag is
// kept so callers say what they want.
inline constexpr unsigned AUDIO_MODE_DEFAULT = 0x00000000;
inline constexpr unsigned AUDIO_MODE_2D = 0x00000008;

// Init flags.
inline constexpr unsigned AUDIO_INIT_NORMAL = 0x0;
// Mix in-process on a manual clock: nothing is heard, Update does not advance
// time, and RenderFrames hands the exact mix to the caller. For tests and
// measurements.
inline constexpr unsigned AUDIO_INIT_CAPTURE = 0x1;

// Where the mix goes.
enum class AudioOutputKind {
    None,    // not initialised
    Device,  // a real (or OpenAL null) playback device
    Silent,  // no device: mixed and discarded in step with the wall clock
    Capture, // mixed on demand into the caller's buffer
};

// The failure line the game prints for any failed audio call it tests.
inline constexpr const char* kAudioFailureLine = "FMOD broke";

// Prints kAudioFailureLine on the standard error stream when result is not
// AUDIO_OK; returns result so calls can be wrapped.
AudioResult ReportAudioFailure(AudioResult result);
