/*
 * Holds the quad's vertex and index data once, and makes the one shared mesh in the GPU resources
 * on first need.
 */
#include "render/SharedQuad.h"

#include "render/GpuResources.h"

const std::vector<Vertex>& SharedQuadVertices()
{
    // A static local, so the data is made on the first call and the same vector is returned
    // afterwards.
    static const std::vector<Vertex> vertices = {
        {{-0.5f, -0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.5f, -0.5f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
        {{-0.5f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 1.0f}},
        {{0.5f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, 1.0f}},
    };
    return vertices;
}

const std::vector<uint32_t>& SharedQuadIndices()
{
    // Two triangles, (1, 3, 0) and (0, 3, 2), cover the four corners.
    static const std::vector<uint32_t> indices = {1, 3, 0, 0, 3, 2};
    return indices;
}

void BuildSharedQuad()
{
    GpuResources& gpu = Gpu();
    // The mesh is made only when absent, so every caller draws the same one.
    if (!gpu.sharedQuad)
        gpu.sharedQuad = std::make_unique<IndexedMesh>(SharedQuadVertices(), SharedQuadIndices());
}

IndexedMesh& SharedQuad()
{
    BuildSharedQuad();
    return *Gpu().sharedQuad;
}
