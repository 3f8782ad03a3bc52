#include "audio/AudioResult.h"

#include <cstdio>

AudioResult ReportAudioFailure(AudioResult result)
{
    // Standard error only, never the log file: the game's one audio message.
    if (result != AUDIO_OK)
        std::fprintf(stderr, "%s\n", kAudioFailureLine);
    return result;
}
