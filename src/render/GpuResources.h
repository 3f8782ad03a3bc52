// What every drawing shares on the GPU: the loaded assets, the shader
// programs, the fonts, the unit quad and the uniform buffers every program
// reads. Bound to the GL context, not to a game: the application makes one
// with the main window (display/GameDisplay), and a test binary's engines all
// share the binary's one, so programs are compiled once per context.
// Reached as Gpu() (Ctx().gpu).
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "resources/ResourceCache.h"
#include "render/Shader.h"
#include "render/TransformBlock.h"

class FontLibrary;
class IndexedMesh;
class Material;
class UniformBuffer;

struct GpuResources {
    GpuResources();
    // Deletes every GL name below: the GL context must still be current.
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Declared in the order they may need each other: a resource's material
    // names a cached program, so the programs go last.
    std::map<ShaderCacheKey, std::unique_ptr<Shader>> shaders;
    ResourceMap resources;
    std::unique_ptr<FontLibrary> fonts; // made on the first font asked for
    std::unique_ptr<IndexedMesh> sharedQuad;
    // The transform block's CPU copy and its buffer at binding 1.
    TransformBlock transformBlock;
    std::unique_ptr<UniformBuffer> transformBuffer;
    // The text block every text object uploads before it draws.
    std::unique_ptr<UniformBuffer> textBuffer;
    std::unique_ptr<Material> debugMaterial; // Mesh::DrawDebug's, made on first use
    // Counts every change of a texture's pixels (DrawSignature).
    uint64_t textureContentChanges = 0;
};

// The current engine's GPU resources.
GpuResources& Gpu();
