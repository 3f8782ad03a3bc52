// A buffer read and written by shaders as a shader-storage block (GL_SHADER_STORAGE_BUFFER).
#pragma once
#include "render/Buffer.h"

class StorageBuffer : public BindingBuffer {
public:
    using BindingBuffer::BindingBuffer;
    void Bind() override;
    void Unbind() override;
    // Leaves the generic storage-buffer binding at 0.
    void BindBase(uint32_t index) override;
};
