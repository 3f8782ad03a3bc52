/*
 * Binds this buffer to the shader-storage target, or to an indexed storage binding point through
 * BindBase.
 */
#include "render/StorageBuffer.h"

#include <GL/glew.h>

void StorageBuffer::Bind() { glBindBuffer(GL_SHADER_STORAGE_BUFFER, id); }
void StorageBuffer::Unbind() { glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0); }

void StorageBuffer::BindBase(uint32_t index)
{
    Bind();
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, index, id);
    Unbind();
}
