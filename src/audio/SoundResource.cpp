#include "audio/SoundResource.h"

#include <fstream>

#include "audio/Audio.h"

bool SoundResource::Load()
{
    const std::string path = "./Assets/" + name + ".mp3";
    if (!std::ifstream(path, std::ios::in | std::ios::binary).is_open())
        return false;
    if (audioSystem)
        audioSystem->CreateSound(path, AUDIO_MODE_2D, &sound);
    else
        ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
    return true;
}
