// GPU buffer owners. A BindingBuffer is created with one size and usage and
// bound to an indexed binding point (uniform or shader-storage) for shaders.
#pragma once
#include <cstdint>

class Buffer {
public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    Buffer(Buffer&& other) noexcept;
    Buffer& operator=(Buffer&& other) noexcept;
    virtual ~Buffer();

    // Binds the buffer to its kind's target / binds 0 there.
    virtual void Bind() = 0;
    virtual void Unbind() = 0;

    uint32_t id = 0;
    int64_t byteSize = 0;
    uint32_t usage = 0;
};

class BindingBuffer : public Buffer {
public:
    BindingBuffer() = default;
    // glCreateBuffers + glNamedBufferData(byteSize, data or null, usage).
    BindingBuffer(int32_t byteSize, const void* data, uint32_t usage);

    // Binds to binding point `index` of the kind's target.
    virtual void BindBase(uint32_t index) = 0;

    // New storage of `newByteSize` bytes keeping the first min(old, new) bytes.
    // The buffer gets a new name: callers bind it again before use.
    void Resize(int64_t newByteSize);
};
