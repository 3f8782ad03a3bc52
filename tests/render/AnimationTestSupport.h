// Clip files written at test time, and the cached textures they name.
#pragma once
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "resources/ResourceCache.h"
#include "render/Texture.h"
#include "render/TextureResource.h"

namespace animtest {

inline std::string ClipDir()
{
    static const std::string dir = [] {
        char pattern[] = "/tmp/gloomclipsXXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// Writes a clip file and returns its path, which is also its resource name.
inline std::string WriteClip(const std::string& name, const std::string& text)
{
    const std::string path = ClipDir() + "/" + name + ".json";
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

inline Texture* CachedTexture(const std::string& name)
{
    TextureResource* resource = nullptr;
    EXPECT_TRUE(GetResource(name, resource)) << name;
    return resource ? resource->texture.get() : nullptr;
}

inline const char* kThreeFrames = R"({"FrameCount": 3, "KeyFrames": [
    {"FrameIndex": 0, "Texture": "Hunter_Walk_0.png"},
    {"FrameIndex": 1, "Texture": "Hunter_Walk_1.png"},
    {"FrameIndex": 2, "Texture": "Hunter_Walk_2.png"}]})";

} // namespace animtest
