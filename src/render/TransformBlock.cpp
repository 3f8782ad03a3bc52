/*
 * Holds the shared transform block in GpuResources and mirrors it into a uniform buffer at binding
 * 1. Before CreateTransformBuffer runs, UploadTransforms still recomputes mvp but sends nothing.
 */
#include "render/TransformBlock.h"

#include <GL/glew.h>

#include "render/GpuResources.h"
#include "render/UniformBuffer.h"

TransformBlock& Transforms() { return Gpu().transformBlock; }

void CreateTransformBuffer()
{
    GpuResources& gpu = Gpu();
    if (gpu.transformBuffer)
        return;
    gpu.transformBuffer = std::make_unique<UniformBuffer>(static_cast<int32_t>(sizeof(TransformBlock)),
                                                          &gpu.transformBlock, GL_DYNAMIC_READ);
    gpu.transformBuffer->BindBase(1);
}

UniformBuffer* TransformBuffer() { return Gpu().transformBuffer.get(); }

void UploadTransforms()
{
    GpuResources& gpu = Gpu();
    TransformBlock& block = gpu.transformBlock;
    // Order matters: the product applies model first, then view, then projection.
    block.mvp = block.projection * block.view * block.model;
    if (gpu.transformBuffer)
        glNamedBufferSubData(gpu.transformBuffer->id, 0, sizeof(TransformBlock), &block);
}
