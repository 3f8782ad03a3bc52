// The table from asset name to loaded resource, kept with the GPU resources
// (GpuResources.h). Resources are loaded on first request and kept as long
// as the GL context they live in.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "render/Resource.h"

using ResourceMap = std::map<std::string, std::unique_ptr<Resource>>;
ResourceMap& ResourceCache();

// Hands out the resource called `name` as kind T (TextureResource, SoundResource,
// AnimationResource ...: any Resource with a constructor taking the name).
// A cached entry is handed out cast to T (null when it is of another kind) and
// counts as success. Otherwise a new T is loaded and cached; when it cannot be
// loaded, `out` is null and the result false. Writes no message.
template <class T>
bool GetResource(const std::string& name, T*& out)
{
    ResourceMap& cache = ResourceCache();
    if (auto found = cache.find(name); found != cache.end()) {
        out = dynamic_cast<T*>(found->second.get());
        return true;
    }
    auto resource = std::make_unique<T>(name);
    if (!resource->Load()) {
        out = nullptr;
        return false;
    }
    out = resource.get();
    cache.emplace(name, std::move(resource));
    return true;
}

// Start-up, once the scene is built: nearest filtering on every cached texture.
void SetNearestFilterOnCachedTextures();
