// The transform block every program reads at uniform binding 1: model, view,
// projection and their product, column-major, 64 bytes each.
#pragma once
#include <glm/glm.hpp>

class UniformBuffer;

struct TransformBlock {
    glm::mat4 model{1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 mvp{1.0f};
};
static_assert(sizeof(TransformBlock) == 256);

// The CPU copy (GpuResources); drawables write `model`, the window renderer
// `view` and `projection`.
TransformBlock& Transforms();

// Creates the 256-byte buffer (GL_DYNAMIC_READ) bound at binding 1 (start-up).
void CreateTransformBuffer();
// The buffer, null before start-up made it.
UniformBuffer* TransformBuffer();
// mvp = projection x view x model, then the whole block to the GPU.
void UploadTransforms();
