// A sound asset from "./Assets/" + name + ".mp3", loaded once into the
// resource cache and shared by every component that plays it.
#pragma once
#include "render/Resource.h"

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
