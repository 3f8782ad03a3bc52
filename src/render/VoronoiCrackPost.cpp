#include "render/VoronoiCrackPost.h"
#include "base/ChangeMarks.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include <GL/glew.h>

#include "base/Context.h"
#include "render/Framebuffer.h"
#include "render/RenderEvents.h"
#include "render/RenderTarget.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace {

// The tiles' lists sit on the unit after the source's colours and depth, the
// shards themselves on the next.
constexpr int kTileTableUnit = 4;
constexpr int kShardUnit = 5;
constexpr int kMaxSites = 100;

template <class T>
T Recorded(const Material& material, const char* name, T fallback)
{
    const UniformValue* value = material.FindUniform(name);
    return value ? value->As<T>() : fallback;
}

// Nearest and farthest distance from a point to a rectangle.
float MinDistance(glm::vec2 lo, glm::vec2 hi, glm::vec2 s)
{
    return glm::length(glm::max(glm::max(lo - s, s - hi), glm::vec2(0.0f)));
}
float MaxDistance(glm::vec2 lo, glm::vec2 hi, glm::vec2 s)
{
    return glm::length(glm::max(glm::abs(s - lo), glm::abs(s - hi)));
}

// The shards' own look is pseudo-random per shard index.
float Hash(float n)
{
    const float v = std::sin(n * 91.3458f) * 47453.5453f;
    return v - std::floor(v);
}

uint32_t NextSeed()
{
    if (const RenderEvents* events = Ctx().renderEvents; events && events->crackSeed)
        return events->crackSeed();
    std::random_device device;
    return device();
}
} // namespace

VoronoiCrackPost::VoronoiCrackPost() : PostProcess("VoronoiCrackPost.frag")
{
    inputs = {Framebuffer::Color0}; // "Source"; the shard table has its own unit
    material.SetFloat("CrackStrength", 0.005f);
    material.SetInt("CrackPoints", 25);
    material.SetFloat("Distribution", 0.003f);
    material.SetVec2("Center", glm::vec2(0.0f));
    material.SetInt("ReduceFlashing", 0);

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

VoronoiCrackPost::~VoronoiCrackPost() = default;

void VoronoiCrackPost::Apply(Framebuffer& source, Framebuffer& destination)
{
    PlaceShards(source.size);
    material.SetInt("ReduceFlashing", ReduceFlashing() ? 1 : 0);
    PostProcess::Apply(source, destination);
}

// The shard centres, in screen heights around the screen's middle, and for
// every tile the shards that matter there. A pixel only looks at its tile's
// list: the shard it lies in is on it, and so is every shard whose border
// comes close enough to draw a line or its shadow into the tile. Tiles out of
// the crack's reach get an empty list and keep their picture.
void VoronoiCrackPost::PlaceShards(glm::ivec2 size)
{
    if (!material.shader || !material.shader->linked || size.x <= 0 || size.y <= 0)
        return;
    const float aspect = float(size.x) / float(size.y);
    const glm::vec2 scale(aspect, 1.0f);
    const glm::vec2 centre = Recorded(material, "Center", glm::vec2(0.0f)) * scale;
    const float damage = std::clamp(4.0f - float(Recorded<int32_t>(material, "MinEffectRange", 4)), 1.0f, 5.0f);
    const float reach = 0.35f + 0.55f * std::pow(damage, 1.35f);
    const int count = std::clamp(Recorded<int32_t>(material, "CrackPoints", 2), 2, kMaxSites);
    const float distribution = std::abs(Recorded(material, "Distribution", 0.003f));
    const float strength = Recorded(material, "CrackStrength", 0.005f);

    std::vector<glm::vec2> sites(static_cast<size_t>(count));
    sites[0] = centre; // the impact's own small shard
    for (int i = 1; i < count; ++i) {
        const glm::vec2 u = Recorded(material, ("CRACKPOINTS[" + std::to_string(i) + "]").c_str(), glm::vec2(0.0f));
        const float angle = 2.0f * 3.14159265f * u.x;
        // Dense near the impact, sparse towards the edge of the damage.
        const float radius = reach * std::pow(u.y, 1.7f);
        sites[i] = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    const std::vector<float> key = {float(size.x), float(size.y), reach, distribution, strength};
    if (tileTable && key == placedKey && sites == placedSites)
        return;

    // How far each shard slides the picture behind it, before the fade
    // towards the reach: each sits a little askew. The shader reads its tint
    // back from the length.
    std::vector<glm::vec2> slides(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float h = Hash(float(i) + 1.0f);
        const float tilt = 2.0f * 3.14159265f * Hash(float(i) + 17.0f);
        slides[i] = glm::vec2(std::cos(tilt), std::sin(tilt)) * strength * 2.0f * (0.4f + h);
    }

    const glm::ivec2 tiles = (size + kTileSize - 1) / kTileSize;
    std::vector<std::vector<uint8_t>> lists(static_cast<size_t>(tiles.x) * tiles.y);
    size_t longest = 0;
    const auto toScreen = [&](glm::vec2 pixel) { return (pixel / glm::vec2(size) * 2.0f - 1.0f) * scale; };
    for (int ty = 0; ty < tiles.y; ++ty)
        for (int tx = 0; tx < tiles.x; ++tx) {
            const glm::vec2 lo = toScreen(glm::vec2(tx, ty) * float(kTileSize));
            const glm::vec2 hi = toScreen(glm::min(glm::vec2(tx + 1, ty + 1) * float(kTileSize), glm::vec2(size)));
            std::vector<uint8_t>& list = lists[static_cast<size_t>(ty) * tiles.x + tx];
            const float fromImpact = MinDistance(lo, hi, centre);
            if (fromImpact > reach * 1.08f)
                continue; // faded out completely
            // Lines and their shadows reach 3.2 half-widths from a border;
            // lines thin out away from the impact, never under about a pixel.
            const float halfWidth = std::max(
                2.0f * distribution * glm::mix(1.7f, 0.7f, std::clamp(fromImpact / reach, 0.0f, 1.0f)),
                0.9f / float(size.y));
            const float margin = 3.2f * halfWidth + 2.0f / float(size.y);
            const glm::vec2 wideLo = lo - margin, wideHi = hi + margin;
            // A shard farther from every point of the widened tile than some
            // other shard's farthest point never owns a point of it.
            float closest = 1e30f;
            for (const glm::vec2& s : sites)
                closest = std::min(closest, MaxDistance(wideLo, wideHi, s));
            for (int i = 0; i < count; ++i)
                if (MinDistance(wideLo, wideHi, sites[i]) <= closest * 1.0001f + 1e-5f)
                    list.push_back(static_cast<uint8_t>(i));
            longest = std::max(longest, list.size());
        }

    // Layer k (tiles.y rows each) holds entry k of every tile, one byte: entry
    // 0 the count, entry k the index of the k-th shard listed. The shards'
    // centres and slides stand once each in their own row.
    const int layers = int(longest) + 1;
    // The table fills the storage there is whenever it fits: the driver then
    // never needs a larger copy, where a table of its own size each time made
    // the memory held rise with every deeper crack.
    const glm::ivec2 needed(tiles.x, tiles.y * layers);
    const bool fits = tileTable && needed.x <= tableStorage.x && needed.y <= tableStorage.y;
    const glm::ivec2 tableSize = fits ? tableStorage : glm::max(needed, tableStorage);
    std::vector<uint8_t> table(static_cast<size_t>(tableSize.x) * tableSize.y, 0);
    const auto at = [&](int tx, int ty, int k) -> uint8_t& {
        return table[(static_cast<size_t>(k) * tiles.y + ty) * tableSize.x + tx];
    };
    for (int ty = 0; ty < tiles.y; ++ty)
        for (int tx = 0; tx < tiles.x; ++tx) {
            const std::vector<uint8_t>& list = lists[static_cast<size_t>(ty) * tiles.x + tx];
            at(tx, ty, 0) = static_cast<uint8_t>(list.size());
            for (size_t k = 0; k < list.size(); ++k)
                at(tx, ty, int(k) + 1) = list[k];
        }
    if (!tileTable)
        tileTable = std::make_unique<Texture>(nullptr, tableSize, 1);
    tileTable->UploadPixels(table.data(), tableSize, GL_RED_INTEGER, GL_R8UI, GL_UNSIGNED_BYTE);
    tableStorage = tableSize;
    std::vector<glm::vec4> shardRow(kMaxSites, glm::vec4(0.0f));
    for (int i = 0; i < count; ++i)
        shardRow[static_cast<size_t>(i)] = glm::vec4(sites[i], slides[i]);
    ReserveShards();
    shards->UploadPixels(shardRow.data(), {kMaxSites, 1}, GL_RGBA, GL_RGBA32F, GL_FLOAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    material.SetTexture(tileTable.get(), kTileTableUnit);
    material.SetTexture(shards.get(), kShardUnit);

    material.SetFloat("Reach", reach);
    material.SetInt("TileSize", kTileSize);
    material.SetInt("TileRows", tiles.y);

    placedKey = key;
    placedSites = std::move(sites);
}

void VoronoiCrackPost::ReserveShardTable(glm::ivec2 screenSize)
{
    if (screenSize.x <= 0 || screenSize.y <= 0)
        return;
    const glm::ivec2 tiles = (screenSize + kTileSize - 1) / kTileSize;
    const glm::ivec2 reserved(tiles.x, tiles.y * kReservedTableLayers);
    if (tileTable && reserved.x <= tableStorage.x && reserved.y <= tableStorage.y)
        return;
    tableStorage = glm::max(reserved, tableStorage);
    if (!tileTable)
        tileTable = std::make_unique<Texture>(nullptr, tableStorage, 1);
    tileTable->UploadPixels(nullptr, tableStorage, GL_RED_INTEGER, GL_R8UI, GL_UNSIGNED_BYTE);
    ReserveShards();
    glBindTexture(GL_TEXTURE_2D, 0);
    // Shards are placed on the next Apply, into this storage.
    placedKey.clear();
}

void VoronoiCrackPost::ReserveShards()
{
    if (shards)
        return;
    shards = std::make_unique<Texture>(nullptr, glm::ivec2(kMaxSites, 1), 4);
    shards->UploadPixels(nullptr, {kMaxSites, 1}, GL_RGBA, GL_RGBA32F, GL_FLOAT);
}

void VoronoiCrackPost::SetCrackProgress(float x)
{
    material.SetInt("MinEffectRange", int((1.0f - x) * 4.0f));
    material.SetInt("CrackPoints", int(x * 48.0f + 2.0f));
    if (crackProgress != x)
        MarkEffectsChanged(); // it decides whether the effect runs at all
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
