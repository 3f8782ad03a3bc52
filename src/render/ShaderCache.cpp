/*
 * Hands out one program per set of stage files, building it on the first request.
 */
#include <algorithm>

#include <GL/glew.h>

#include "render/GpuResources.h"
#include "render/Shader.h"

std::map<ShaderCacheKey, std::unique_ptr<Shader>>& ShaderCache() { return Gpu().shaders; }

Shader* GetShader(const ShaderStageFiles& stageFiles)
{
    ShaderStageFiles prefixed;
    ShaderCacheKey key;
    // Each bare name gets "shaders/" both in the key and in the paths Build reads. For example,
    // vert "a.vert" and frag "a.frag" give the key ["shaders/a.frag", "shaders/a.vert"].
    for (const auto& [stage, name] : stageFiles) {
        std::string path = "shaders/" + name;
        key.push_back(path);
        prefixed[stage] = std::move(path);
    }
    // The same files asked for under other stages share one program.
    std::sort(key.begin(), key.end());

    auto& cache = ShaderCache();
    if (auto found = cache.find(key); found != cache.end())
        return found->second.get();

    // A build that fails is still cached, so later requests get the same unlinked shader without a
    // rebuild.
    auto shader = std::make_unique<Shader>();
    shader->files = std::move(prefixed);
    shader->linked = false;
    shader->program = glCreateProgram();
    shader->Build();
    Shader* result = shader.get();
    cache.emplace(std::move(key), std::move(shader));
    return result;
}
