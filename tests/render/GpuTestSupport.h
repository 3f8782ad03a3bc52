// Helpers for the GPU layer's tests: files written at test time, a shader
// folder of our own, and a small framebuffer to draw into.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <GL/glew.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "render/Shader.h"
#include "support/GlContext.h"

namespace gputest {

inline void MakeParentFolder(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    MakeParentFolder(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Writes a PNG whose first row in `pixels` is the picture's TOP row, as image
// files store them.
inline void WritePng(const std::string& path, int w, int h, int channels, const std::vector<uint8_t>& pixels)
{
    MakeParentFolder(path);
    stbi_flip_vertically_on_write(0);
    ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels));
}

// Makes `path` a file that exists but cannot be opened for reading. Root
// ignores file modes, so then it becomes a link to a write-only kernel file.
// Returns false when this system offers no such file.
inline bool MakeUnopenableFile(const std::string& path)
{
    std::filesystem::remove(path);
    WriteFile(path, "#version 430 core\n");
    chmod(path.c_str(), 0);
    if (!std::ifstream(path).is_open())
        return true;
    std::filesystem::remove(path);
    std::error_code ec;
    std::filesystem::create_symlink("/proc/sys/vm/compact_memory", path, ec);
    return !ec && std::filesystem::exists(path) && !std::ifstream(path).is_open();
}

// Runs a test inside a fresh working folder with its own "shaders/" and
// "Assets/", and with an empty shader cache, so programs made from the test's
// own stage files never meet the game's. Everything is put back afterwards.
class IsolatedFolderTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        previous = std::filesystem::current_path();
        folder = std::filesystem::temp_directory_path() / ("gloom_gpu_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder / "shaders");
        std::filesystem::current_path(folder);
        saved = std::move(ShaderCache());
        ShaderCache().clear();
    }
    void TearDown() override
    {
        if (previous.empty())
            return;
        std::filesystem::current_path(previous);
        // Programs made here are dropped from the cache but kept alive, and
        // reachable, to the end of the process: a material made during the
        // test may still point at them.
        static auto* retired = new std::vector<std::unique_ptr<Shader>>();
        for (auto& [key, shader] : ShaderCache())
            retired->push_back(std::move(shader));
        ShaderCache() = std::move(saved);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void WriteStage(const std::string& name, const std::string& source) { WriteFile("shaders/" + name, source); }

    std::filesystem::path previous;
    std::filesystem::path folder;
    std::map<ShaderCacheKey, std::unique_ptr<Shader>> saved;
    static inline int counter = 0;
};

// A pass-through vertex stage for the shared quad and a fragment stage that
// writes one uniform colour, both valid.
inline const char* kPlainVertex = R"(#version 430 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
out vec2 vUv;
void main() { vUv = aUv; gl_Position = vec4(aPosition * 2.0, 1.0); }
)";
inline const char* kPlainFragment = R"(#version 430 core
in vec2 vUv;
uniform vec4 Tint;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = Tint; }
)";

} // namespace gputest
