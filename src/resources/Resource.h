// Base of the assets shared through the resource cache (textures, sounds,
// animation clips), known by their asset name.
#pragma once
#include <string>

class Resource {
public:
    explicit Resource(std::string name) : name(std::move(name)) {}
    // Reads the asset; false when it cannot be had (nothing is cached then).
    virtual bool Load() { return false; }
    // Virtual so the cache can own every kind through this base.
    virtual ~Resource() = default;

    std::string name;
};
