// An image asset from "./Assets/", shared through the resource cache.
#pragma once
#include <memory>

#include "resources/Resource.h"
#include "render/Texture.h"

class TextureResource : public Resource {
public:
    explicit TextureResource(std::string name) : Resource(std::move(name)) {}
    // Loads "./Assets/" + name; false when the file cannot be opened.
    bool Load() override;

    // Owned once loaded, null before.
    std::unique_ptr<Texture> texture;
};

// Start-up, once the scene is built: nearest filtering on every cached texture.
void SetNearestFilterOnCachedTextures();
