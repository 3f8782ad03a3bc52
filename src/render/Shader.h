// GPU programs linked from stage files under "shaders/", shared through one
// process-wide cache keyed by the program's sorted file paths.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stage type (GL_VERTEX_SHADER, GL_FRAGMENT_SHADER, GL_COMPUTE_SHADER) to stage
// file. Ordered by the enum, so every walk meets the fragment stage before the
// vertex stage; the messages show that order.
using ShaderStageFiles = std::map<uint32_t, std::string>;

class Shader {
public:
    // Program name from glCreateProgram; never deleted.
    uint32_t program = 0;
    // The stage files as relative paths, "shaders/" + name.
    ShaderStageFiles files;
    // True only when every stage was read, compiled and the program linked.
    // Users of an unlinked shader draw with program 0.
    bool linked = false;
    // Frames OpenGL info logs inside the error text.
    std::string separator = std::string(35, '=') + "\n";

    // Reads, compiles and links `files` into `program` (once, on first request).
    void Build();
};

// The program for these stage files (bare names such as "sprite.vert"), built
// on first request and shared afterwards. Never null; check `linked`.
Shader* GetShader(const ShaderStageFiles& stageFiles);

// The cache: sorted relative paths to the program built from them. It owns the
// shaders as long as their GL context (GpuResources.h); the game never
// removes an entry.
using ShaderCacheKey = std::vector<std::string>;
std::map<ShaderCacheKey, std::unique_ptr<Shader>>& ShaderCache();

// Reads a stage file as text and drops every byte of 0x80 or above (a UTF-8
// byte-order mark, non-ASCII characters in comments). A file that cannot be
// opened is retried every 25 ms; nullopt once the wait gives up.
std::optional<std::string> ReadStageFile(const std::string& path);
