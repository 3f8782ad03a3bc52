#include "render/GpuResources.h"

#include "base/Context.h"
#include "render/IndexedMesh.h"
#include "render/Material.h"
#include "render/UniformBuffer.h"
#include "render/text/FontLibrary.h"

GpuResources::GpuResources() = default;

GpuResources::~GpuResources()
{
    // Fonts and assets hold textures and buffers drawn with the programs: they go first.
    debugMaterial.reset();
    textBuffer.reset();
    transformBuffer.reset();
    sharedQuad.reset();
    fonts.reset();
    resources.clear();
    shaders.clear();
}

GpuResources& Gpu() { return *Ctx().gpu; }
