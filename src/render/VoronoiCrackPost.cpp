#include "render/VoronoiCrackPost.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>

#include "render/RenderTarget.h"
#include "render/Shader.h"

namespace {
std::function<uint32_t()>& SeedSource()
{
    static std::function<uint32_t()> source;
    return source;
}

uint32_t NextSeed()
{
    if (SeedSource())
        return SeedSource()();
    std::random_device device;
    return device();
}
} // namespace

void SetCrackSeedSource(std::function<uint32_t()> source) { SeedSource() = std::move(source); }

VoronoiCrackPost::VoronoiCrackPost() : PostProcess("VoronoiCrackPost.frag")
{
    material.SetFloat("CrackStrength", 0.005f);
    material.SetInt("CrackPoints", 25);
    material.SetFloat("Distribution", 0.003f);
    material.SetVec2("Center", glm::vec2(0.0f));

    std::mt19937 generator(NextSeed());
    // Scaled by 2^-32; a draw near 2^32 would round up to 1.0 as a float, so
    // it stays just below one.
    const auto unit = [](uint32_t r) { return std::min(float(double(r) / 4294967296.0), 0x1.fffffep-1f); };
    for (int i = 0; i < 100; ++i) {
        const uint32_t r1 = generator();
        const uint32_t r2 = generator();
        material.SetVec2("CRACKPOINTS[" + std::to_string(i) + "]", glm::vec2(unit(r2), unit(r1)));
    }
    SetCrackProgress(0.0f);
}

void VoronoiCrackPost::SetCrackProgress(float x)
{
    material.SetInt("MinEffectRange", int((1.0f - x) * 4.0f));
    material.SetInt("CrackPoints", int(x * 48.0f + 2.0f));
    crackProgress = x;
}

bool VoronoiCrackPost::IsEnabled()
{
    return enabled && double(crackProgress) > 0.0001 && material.shader && material.shader->linked;
}

VoronoiCrackPost* FirstCrackEffect(IPostProcessAttachable& chain)
{
    for (auto& effect : chain.effects)
        if (auto* crack = dynamic_cast<VoronoiCrackPost*>(effect.get()))
            return crack;
    return nullptr;
}
