#include "render/TransformBlock.h"

#include <GL/glew.h>

#include "render/UniformBuffer.h"

TransformBlock transformBlock;

namespace {
UniformBuffer* transformBuffer = nullptr; // never destroyed: lives past the GL context
}

void CreateTransformBuffer()
{
    if (transformBuffer)
        return;
    transformBuffer = new UniformBuffer(sizeof(TransformBlock), &transformBlock, GL_DYNAMIC_READ);
    transformBuffer->BindBase(1);
}

UniformBuffer* TransformBuffer() { return transformBuffer; }

void UploadTransforms()
{
    transformBlock.mvp = transformBlock.projection * transformBlock.view * transformBlock.model;
    if (transformBuffer)
        glNamedBufferSubData(transformBuffer->id, 0, sizeof(TransformBlock), &transformBlock);
}
