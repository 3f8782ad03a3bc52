// What the render layer asks of the layers above it. The application assigns
// the callbacks once when the engine is made (app/LayerWiring); an empty one
// keeps the render layer's own default.
#pragma once
#include <cstdint>
#include <functional>

struct RenderEvents {
    // The seed of each new crack effect's points. Empty: the system's
    // non-deterministic source; tests give a fixed one for repeatable pixels.
    std::function<uint32_t()> crackSeed;
};
