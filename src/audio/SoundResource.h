// A sound asset from "./Assets/" + name + ".mp3", loaded once per engine
// (GetSound) and shared by every component that plays it.
#pragma once
#include <string>

#include "resources/Resource.h"

class Sound;

class SoundResource : public Resource {
public:
    explicit SoundResource(std::string name) : Resource(std::move(name)) {}
    // False when the file cannot be opened. A file the audio engine then
    // refuses still counts as loaded (the engine has printed its line) and
    // leaves `sound` null.
    bool Load() override;

    // Owned by the audio system; null until loaded.
    Sound* sound = nullptr;
};

// Hands out the sound called `name`, as GetResource does (resources/ResourceCache.h):
// a loaded one counts as success; otherwise it is loaded and kept in the
// current engine's audio (Audio().sounds), or `out` is null and the result
// false when the file cannot be opened. Writes no message of its own then.
bool GetSound(const std::string& name, SoundResource*& out);
