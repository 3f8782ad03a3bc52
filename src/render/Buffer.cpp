/*
 * Owns OpenGL buffer names. A Buffer deletes its name when destroyed or overwritten by a move. A
 * BindingBuffer creates its storage through direct state access and can regrow it.
 */
#include "render/Buffer.h"

#include <algorithm>
#include <utility>

#include <GL/glew.h>

// The source is left with id 0, so its destructor deletes nothing.
Buffer::Buffer(Buffer&& other) noexcept
    : id(std::exchange(other.id, 0)), byteSize(std::exchange(other.byteSize, 0)), usage(other.usage)
{
}

Buffer& Buffer::operator=(Buffer&& other) noexcept
{
    // The buffer's own name is deleted before it takes the other's, so no name is leaked.
    if (this != &other) {
        if (id)
            glDeleteBuffers(1, &id);
        id = std::exchange(other.id, 0);
        byteSize = std::exchange(other.byteSize, 0);
        usage = other.usage;
    }
    return *this;
}

Buffer::~Buffer()
{
    if (id)
        glDeleteBuffers(1, &id);
}

BindingBuffer::BindingBuffer(int32_t size, const void* data, uint32_t bufferUsage)
{
    byteSize = size;
    usage = bufferUsage;
    glCreateBuffers(1, &id);
    glNamedBufferData(id, size, data, usage);
}

void BindingBuffer::Resize(int64_t newByteSize)
{
    GLuint fresh = 0;
    glCreateBuffers(1, &fresh);
    glNamedBufferData(fresh, newByteSize, nullptr, usage);
    // The core call: the EXT direct-state-access variant is missing in core profiles.
    const int64_t kept = std::min(byteSize, newByteSize);
    // Shrinking from 256 to 128 bytes copies 128; growing an empty buffer copies nothing and
    // leaves the new bytes uninitialised.
    if (kept > 0)
        glCopyNamedBufferSubData(id, fresh, 0, 0, kept);
    glDeleteBuffers(1, &id);
    id = fresh;
    byteSize = newByteSize;
}
