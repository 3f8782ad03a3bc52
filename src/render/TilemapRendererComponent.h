// A whole level layer: many unit quads ("tiles") sharing one texture, each with
// its own position, texture rectangle and rotation, drawn instanced from the
// tile block at uniform binding 2, at most kTilesPerDraw tiles per draw.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "render/IndexedMesh.h"
#include "render/Material.h"
#include "render/Renderable.h"
#include "render/UniformBuffer.h"

// One element of the tile block (std140: 48 bytes).
struct TileInstance {
    glm::vec4 position{0.0f}; // in the entity's model space
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    float rotation = 0.0f;    // radians about z
    float padding[3] = {0.0f, 0.0f, 0.0f};
};
static_assert(sizeof(TileInstance) == 48);

class TilemapRendererComponent : public IRenderableComponent {
public:
    // The tile block the shader declares; each draw sends at most this many.
    static constexpr int kTilesPerDraw = 1024;

    glm::vec3 color{1.0f};
    // The scene's "texture" name (without ".png"), written back as read; empty: none.
    std::string textureName;
    float alpha = 1.0f;
    // The shared unit quad's geometry, a copy of its own.
    std::unique_ptr<IndexedMesh> mesh;
    // "tilemap.vert" / "tilemap.frag"; the tile texture in slot 0.
    Material material;
    std::vector<TileInstance> tiles;
    // Always covers the whole declared block, so a map of a few tiles never
    // lets the shader read past the buffer's end.
    std::unique_ptr<UniformBuffer> tileBuffer;

    // Instance counts of the last draw's calls, in order (benchmarks, tests).
    std::vector<int> lastDrawBatches;

    TilemapRendererComponent();
    ~TilemapRendererComponent() override;

    // Tile maps are not culled; the camera is not used.
    void DrawRenderable(CameraComponent* camera) override;
    // Its material's changes mark its entity's drawing.
    void OnAdd() override { material.owner.entity = entity; }
    // Every tile's square.
    bool DrawnArea(glm::vec2& min, glm::vec2& max) const override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", "color", "alpha", "texture" (null or empty disables the map
    // and ends the read), "tiles".
    void from_json(const nlohmann::json& in) override;

    // Replaces the tiles and uploads them.
    void SetTiles(std::vector<TileInstance> newTiles);
};
