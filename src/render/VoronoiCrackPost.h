// The cracked-screen effect: shattered-glass cells growing from "Center" as
// the damage (crack progress, 0..1) rises.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "render/PostProcess.h"

class IPostProcessAttachable;
class Texture;

class VoronoiCrackPost : public PostProcess {
public:
    VoronoiCrackPost();
    ~VoronoiCrackPost();

    // Records "MinEffectRange" and "CrackPoints" for damage x (0..1).
    void SetCrackProgress(float x);
    // Enabled and cracked at all: progress 0 leaves the chain, and so does a
    // program that did not link (it would leave a cleared picture).
    bool IsEnabled() override;
    // Places the shards for the source's size first (only when something
    // they depend on changed), then draws.
    void Apply(Framebuffer& source, Framebuffer& destination) override;

    // Makes the shard table's storage for a screen of `screenSize` pixels now,
    // with room for kReservedTableLayers entries per tile, so that a hit in
    // the middle of play takes no new memory. A table that outgrows it grows;
    // the storage never shrinks.
    void ReserveShardTable(glm::ivec2 screenSize);
    // The tiles' shard lists, one byte an entry (null before the first
    // placement or reservation).
    const Texture* ShardTable() const { return tileTable.get(); }

    float crackProgress = 0.0f;

    // Screen tiles of this many pixels each get the list of shards that can
    // own one of their pixels or draw a crack line into them.
    static constexpr int kTileSize = 8;
    // Entries per tile the reserved table holds: a tile's count and up to 23
    // shards. Five hits list ten at most at 1280x720 and 1920x1080, but
    // sixteen on a 320x240 screen, where a tile covers more of the crack.
    static constexpr int kReservedTableLayers = 24;

private:
    void PlaceShards(glm::ivec2 size);
    // Makes the row of every shard's centre and slide, once.
    void ReserveShards();

    // What the shard table was last built from: size, reach, line width and
    // slide strength, and the shard centres.
    std::vector<float> placedKey;
    std::vector<glm::vec2> placedSites;
    std::unique_ptr<Texture> tileTable;
    glm::ivec2 tableStorage{0, 0};
    std::unique_ptr<Texture> shards;
};

// The first crack effect on a chain, or null.
VoronoiCrackPost* FirstCrackEffect(IPostProcessAttachable& chain);
