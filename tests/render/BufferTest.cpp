/*
 * Checks UniformBuffer and StorageBuffer against what GL itself reports. Construction is checked
 * for its size, initial bytes and usage. Resize must replace the buffer object with one of the new
 * size that holds the first min(old, new) bytes and keeps the usage. BindBase must bind the buffer
 * to an indexed binding point of its kind. The helpers read state back through the named
 * glGetNamedBuffer* queries, which take a buffer id rather than a binding.
 */
#include <cmath>
#include <numeric>

#include <GL/glew.h>

#include "GpuTestSupport.h"
#include "render/StorageBuffer.h"
#include "render/UniformBuffer.h"
#include "support/LogCapture.h"

namespace {

class BufferTest : public GlTest {};

// Reads the first bytes bytes of the buffer straight from GL. bytes must not exceed the buffer's
// size.
std::vector<uint8_t> Contents(const Buffer& buffer, int64_t bytes)
{
    std::vector<uint8_t> out(static_cast<size_t>(bytes));
    glGetNamedBufferSubData(buffer.id, 0, bytes, out.data());
    return out;
}

GLint64 StorageSize(uint32_t id)
{
    GLint64 size = 0;
    glGetNamedBufferParameteri64v(id, GL_BUFFER_SIZE, &size);
    return size;
}

} // namespace

TEST_F(BufferTest, CreatedWithSizeDataAndUsage)
{
    std::vector<uint8_t> data(64);
    // The bytes are 0..63, so any shift or loss shows up in the comparison.
    std::iota(data.begin(), data.end(), 0);
    UniformBuffer buffer(64, data.data(), GL_DYNAMIC_DRAW);
    EXPECT_EQ(buffer.byteSize, 64);
    EXPECT_EQ(buffer.usage, static_cast<uint32_t>(GL_DYNAMIC_DRAW));
    EXPECT_EQ(StorageSize(buffer.id), 64);
    EXPECT_EQ(Contents(buffer, 64), data);
    GLint usage = 0;
    glGetNamedBufferParameteriv(buffer.id, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);
}

TEST_F(BufferTest, ResizeKeepsTheFirstMinOfOldAndNewBytes)
{
    std::vector<uint8_t> data(256);
    std::iota(data.begin(), data.end(), 0);

    StorageBuffer shrinking(256, data.data(), GL_DYNAMIC_DRAW);
    // The id is kept so the test can check that Resize hands out a new name and deletes the old
    // one.
    const uint32_t oldId = shrinking.id;
    shrinking.Resize(128);
    EXPECT_NE(shrinking.id, oldId);
    EXPECT_FALSE(glIsBuffer(oldId));
    EXPECT_EQ(shrinking.byteSize, 128);
    EXPECT_EQ(StorageSize(shrinking.id), 128);
    EXPECT_EQ(Contents(shrinking, 128), std::vector<uint8_t>(data.begin(), data.begin() + 128));

    UniformBuffer growing(256, data.data(), GL_STATIC_DRAW);
    LogCapture log;
    growing.Resize(512);
    EXPECT_EQ(log.Lines().size(), 0u); // the core copy call, no GL error
    EXPECT_EQ(growing.byteSize, 512);
    EXPECT_EQ(StorageSize(growing.id), 512);
    // Only the first 256 bytes are compared; the grown tail is not checked.
    EXPECT_EQ(Contents(growing, 256), data);
    GLint usage = 0;
    glGetNamedBufferParameteriv(growing.id, GL_BUFFER_USAGE, &usage);
    // The replacement buffer keeps the usage given at construction.
    EXPECT_EQ(usage, GL_STATIC_DRAW);
}

TEST_F(BufferTest, BindBaseBindsTheIndexedPoint)
{
    UniformBuffer uniform(16, nullptr, GL_DYNAMIC_DRAW);
    uniform.BindBase(5);
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 5, &bound);
    // glGetIntegeri_v reads what is bound at index 5 of the uniform binding points.
    EXPECT_EQ(static_cast<uint32_t>(bound), uniform.id);

    StorageBuffer storage(16, nullptr, GL_DYNAMIC_DRAW);
    storage.BindBase(3);
    glGetIntegeri_v(GL_SHADER_STORAGE_BUFFER_BINDING, 3, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), storage.id);
    // The storage kind leaves its generic binding point empty again.
    glGetIntegerv(GL_SHADER_STORAGE_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}
