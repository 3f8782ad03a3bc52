// A buffer read by shaders as a uniform block (GL_UNIFORM_BUFFER).
#pragma once
#include "render/Buffer.h"

class UniformBuffer : public BindingBuffer {
public:
    using BindingBuffer::BindingBuffer;
    void Bind() override;
    void Unbind() override;
    void BindBase(uint32_t index) override;
};
