/*
 * Loads a sound asset through the audio system and caches it by name in the engine's audio state.
 * GetSound returns a cached resource or builds one whose Load decides success: only a file that
 * cannot be opened fails, while special files and engine refusals warn and still count as loaded,
 * leaving sound null.
 */
#include "audio/SoundResource.h"

#include <fstream>
#include <memory>

#include "audio/Audio.h"
#include "base/FileRead.h"
#include "base/Log.h"

namespace {

// Turns a CreateSound result into the reason shown in the warning; any code not listed reads as an
// engine refusal.
const char* DescribeFailure(AudioResult result)
{
    switch (result) {
    case AUDIO_ERR_FILE_BAD:
        return "it is empty, damaged or not a sound";
    case AUDIO_ERR_FORMAT:
        return "it has more than two channels";
    case AUDIO_ERR_FILE_NOT_FOUND:
        return "it could not be read";
    case AUDIO_ERR_UNINITIALIZED:
        return "the audio system is not running";
    default:
        return "the audio engine refused it";
    }
}

} // namespace

bool SoundResource::Load()
{
    const std::string path = "./Assets/" + name + ".mp3";
    std::string special;
    if (IsSpecialFile(path, special)) {
        // Refused before any open: a FIFO would block the open itself.
        Warning("Sound " + path + " could not be loaded: " + special + ". It stays silent.");
        return true;
    }
    // This is the only failing return, so GetSound caches nothing for the name and a later call
    // tries the file again.
    if (!std::ifstream(path, std::ios::in | std::ios::binary).is_open())
        return false;
    // The engine's own line names nothing; this one names the file.
    AudioSystem* system = Audio().audioSystem;
    const AudioResult result = system ? system->CreateSound(path, AUDIO_MODE_2D, &sound)
                                      : ReportAudioFailure(AUDIO_ERR_UNINITIALIZED);
    if (result != AUDIO_OK)
        Warning("Sound " + path + " could not be loaded: " + DescribeFailure(result) + ". It stays silent.");
    return true;
}

bool GetSound(const std::string& name, SoundResource*& out)
{
    auto& sounds = Audio().sounds;
    if (auto found = sounds.find(name); found != sounds.end()) {
        out = found->second.get();
        return true;
    }
    auto sound = std::make_unique<SoundResource>(name);
    if (!sound->Load()) {
        out = nullptr;
        return false;
    }
    out = sound.get();
    sounds.emplace(name, std::move(sound));
    return true;
}
