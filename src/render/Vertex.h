// The one vertex format: position (location 0), uvw (1, set to (u, v, 0)) and
// uv (2), all floats, 32 bytes tightly packed.
#pragma once
#include <glm/glm.hpp>

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 uvw{0.0f};
    glm::vec2 uv{0.0f};
};
static_assert(sizeof(Vertex) == 32, "Vertex must stay 32 bytes");
