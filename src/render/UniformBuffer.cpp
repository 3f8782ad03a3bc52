/*
 * Binds the buffer as the uniform-buffer target, or to one numbered uniform-block binding point.
 */
#include "render/UniformBuffer.h"

#include <GL/glew.h>

void UniformBuffer::Bind() { glBindBuffer(GL_UNIFORM_BUFFER, id); }
void UniformBuffer::Unbind() { glBindBuffer(GL_UNIFORM_BUFFER, 0); }
void UniformBuffer::BindBase(uint32_t index) { glBindBufferBase(GL_UNIFORM_BUFFER, index, id); }
