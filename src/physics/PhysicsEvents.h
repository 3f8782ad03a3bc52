// What the physics layer asks of the layers above it. The application assigns
// the callbacks once when the engine is made (app/LayerWiring); an empty one
// means nobody above answers.
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "physics/CursorEvents.h"

struct PhysicsEvents {
    // Where the cursor falls, asked by the cursor passes: the game windows
    // answer. Empty: the cursor is never over a window.
    std::function<CursorHit(glm::vec2 cursor)> findCursorHit;
};
