// A sprite animation clip: a JSON file listing key frames, each a whole
// texture from the resource cache. The resource name is the clip file's path
// relative to the working directory ("Assets/Animations/Hunter_Walk.json").
//
//     {"FrameCount": 2,
//      "KeyFrames": [{"FrameIndex": 0, "Texture": "Ghost_Float_0.png"},
//                    {"FrameIndex": 1, "Texture": "Ghost_Float_1.png"}]}
//
// "Texture" is a resource-cache name, read from "./Assets/" + name as it is.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "resources/Resource.h"

class Texture;

struct KeyFrame {
    int32_t frameIndex = 0;
    std::string textureName;
    Texture* texture = nullptr; // owned by the cached TextureResource; null when it did not load
};

class AnimationResource : public Resource {
public:
    explicit AnimationResource(std::string name) : Resource(std::move(name)) {}
    AnimationResource(const AnimationResource&) = default;
    AnimationResource& operator=(const AnimationResource&) = default;

    // Reads the clip file. Always true: a missing or broken file leaves a clip
    // without frames (and says so), so the scene goes on.
    bool Load() override;

    // The texture of keyFrames[index]; null out of range or when it did not load.
    Texture* GetFrameTexture(int index) const;

    int32_t frameCount = 0;
    float frameDuration = 0.0f; // seconds per frame; no clip key sets it
    std::vector<KeyFrame> keyFrames;
};
