// Decodes a whole sound file (MP3, WAV, OGG... whatever libsndfile reads) into
// interleaved stereo float samples.
#pragma once
#include <string>
#include <vector>

#include "audio/AudioResult.h"

struct DecodedSound {
    std::vector<float> samples; // interleaved L, R
    int sampleRate = 0;
    long long frames = 0;
};

// Reads until end of file rather than trusting the header's frame count (MPEG-2
// files overstate it). Mono becomes stereo by copying the channel: a mono source
// plays quieter than stereo in OpenAL. Fails for a missing file
// (AUDIO_ERR_FILE_NOT_FOUND), an unreadable or empty one (AUDIO_ERR_FILE_BAD) and
// more than two channels (AUDIO_ERR_FORMAT).
AudioResult DecodeSoundFile(const std::string& path, DecodedSound* out);
