// The table from asset name to loaded resource. Textures, sounds and clips
// all come through it, so it sits below the layers that load them. The GPU
// resources own the table (render/GpuResources.h): an entry may hold GL names
// and lives as long as the GL context; Ctx().resources reaches it.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "resources/Resource.h"

// A type of its own so the context can name it without this header.
struct ResourceMap : std::map<std::string, std::unique_ptr<Resource>> {};
// The current context's table.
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

