#include "render/AnimationResource.h"

#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "ecs/JsonReaders.h"
#include "ecs/SceneLoader.h"
#include "resources/ResourceCache.h"
#include "render/TextureResource.h"

bool AnimationResource::Load()
{
    try {
        // A missing file reads as null, after "No file to open" on the console.
        const nlohmann::json clip = LoadJsonFile(name);
        if (clip.is_null()) {
            Warning("Animation clip " + name + " is missing or empty; it has no frames.");
            return true;
        }
        if (!clip.is_object())
            return true;
        if (auto frames = clip.find("KeyFrames"); frames != clip.end()) {
            // An array, or an object whose values are the frames (in key order).
            for (const nlohmann::json& frame : *frames) {
                KeyFrame key;
                key.frameIndex = JsonToInt(frame.at("FrameIndex"));
                key.textureName = frame.at("Texture").get<std::string>();
                TextureResource* texture = nullptr;
                if (GetResource(key.textureName, texture) && texture)
                    key.texture = texture->texture.get();
                else {
                    Error("Could not load texture");
                    Warning("Animation clip " + name + ": the picture ./Assets/" + key.textureName +
                            " could not be opened; frame " + std::to_string(keyFrames.size()) + " has no texture.");
                }
                // Kept without a texture so the frame numbers stay those of the file.
                keyFrames.push_back(std::move(key));
            }
        }
        if (auto count = clip.find("FrameCount"); count != clip.end())
            frameCount = JsonToInt(*count);
    } catch (const nlohmann::json::exception& error) {
        // A broken clip keeps the frames read before the fault.
        Error("Animation clip " + name + ": " + error.what());
    }
    return true;
}

Texture* AnimationResource::GetFrameTexture(int index) const
{
    if (index < 0 || index >= static_cast<int>(keyFrames.size()))
        return nullptr;
    return keyFrames[index].texture;
}
