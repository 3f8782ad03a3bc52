/*
 * Draws a layer of tiles as instanced copies of one unit quad. from_json reads colour, alpha, the
 * texture name and the tile list, loading the texture through the resource cache and handing the
 * tiles to SetTiles, which stores them and keeps tileBuffer at least one block long.
 * DrawRenderable binds the material, uploads the entity's model transform and binds tileBuffer at
 * binding 2. Then, for each batch, it rewrites the buffer's start with up to kTilesPerDraw tiles
 * and issues one instanced draw. DrawnArea bounds all tiles after the entity's model transform.
 */
#include "render/TilemapRendererComponent.h"

#include <algorithm>

#include <GL/glew.h>
#include <nlohmann/json.hpp>

#include "base/ChangeMarks.h"
#include "ecs/Entity.h"
#include "base/Log.h"
#include "ecs/JsonReaders.h"
#include "resources/ResourceCache.h"
#include "render/SharedQuad.h"
#include "render/Texture.h"
#include "render/TextureResource.h"
#include "render/TransformBlock.h"

namespace {

// One full block is 1024 tiles of 48 bytes, 49152 bytes, the size the shader declares.
constexpr int64_t kBlockBytes = int64_t(TilemapRendererComponent::kTilesPerDraw) * sizeof(TileInstance);

// Null, an empty object or an empty array: no texture at all.
bool IsEmptyValue(const nlohmann::json& value)
{
    return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}

Texture* LoadTileTexture(const std::string& name)
{
    TextureResource* resource = nullptr;
    // The cache is asked for the name with ".png" added, and a resource whose texture is still
    // null counts as not loaded.
    if (GetResource(name + ".png", resource) && resource && resource->texture)
        return resource->texture.get();
    return nullptr;
}

void SetNearest(const Texture& texture)
{
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TileInstance ReadTile(const nlohmann::json& in)
{
    TileInstance tile;
    ReadVec4(in, "position", tile.position);
    ReadVec2(in, "uvMin", tile.uvMin);
    ReadVec2(in, "uvMax", tile.uvMax);
    ReadFloat(in, "rotation", tile.rotation);
    return tile;
}

} // namespace

TilemapRendererComponent::TilemapRendererComponent()
    : mesh(std::make_unique<IndexedMesh>(SharedQuadVertices(), SharedQuadIndices())),
      material("tilemap.vert", "tilemap.frag"),
      // Every draw rewrites it batch by batch: a dynamic buffer, or the driver
      // complains on each draw.
      tileBuffer(std::make_unique<UniformBuffer>(static_cast<int32_t>(kBlockBytes), nullptr, GL_DYNAMIC_DRAW))
{
}

TilemapRendererComponent::~TilemapRendererComponent() = default;

void TilemapRendererComponent::SetTiles(std::vector<TileInstance> newTiles)
{
    tiles = std::move(newTiles);
    MarkEntityChanged(entity);
    // The buffer grows to hold every tile but never falls below one block: 10 tiles keep 49152
    // bytes, and 3000 tiles need 144000.
    const int64_t bytes = std::max<int64_t>(kBlockBytes, int64_t(tiles.size()) * sizeof(TileInstance));
    if (bytes != tileBuffer->byteSize)
        tileBuffer->Resize(bytes);
    // With no tiles nothing is sent; the old contents stay, but no draw reads them, because
    // DrawRenderable's loop does not run.
    if (!tiles.empty())
        glNamedBufferSubData(tileBuffer->id, 0, static_cast<GLsizeiptr>(tiles.size() * sizeof(TileInstance)),
                             tiles.data());
}

void TilemapRendererComponent::DrawRenderable(CameraComponent* camera)
{
    // Cleared first so a disabled or inactive map reports no batches.
    lastDrawBatches.clear();
    material.owner.entity = entity;
    if (!enabled || !entity || !entity->IsActive())
        return;
    // Recorded before Bind, so the very first draw already has them.
    material.SetVec3("Color", color);
    material.SetFloat("Alpha", alpha);
    material.Bind();
    Transforms().model = entity->transform.model;
    UploadTransforms();
    tileBuffer->Bind();
    tileBuffer->BindBase(2);
    glBindVertexArray(mesh->vao);
    if (renderMode == Transparent)
        glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const GLsizei indexCount = static_cast<GLsizei>(mesh->indices.size());
    // Each batch overwrites offset 0, the part the shader reads: 2500 tiles give three draws of
    // 1024, 1024 and 452 instances.
    for (size_t first = 0; first < tiles.size(); first += kTilesPerDraw) {
        const int count = static_cast<int>(std::min<size_t>(kTilesPerDraw, tiles.size() - first));
        glNamedBufferSubData(tileBuffer->id, 0, static_cast<GLsizeiptr>(count * sizeof(TileInstance)),
                             &tiles[first]);
        glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, count);
        lastDrawBatches.push_back(count);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

void TilemapRendererComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "TilemapRenderer";
    out["enabled"] = enabled;
    out["color"] = VecJson(color);
    out["alpha"] = alpha;
    // Null is the reader's "no texture".
    out["texture"] = textureName.empty() ? nlohmann::json(nullptr) : nlohmann::json(textureName);
    nlohmann::json list = nlohmann::json::array();
    for (const TileInstance& tile : tiles)
        list.push_back({{"position", VecJson(tile.position)},
                        {"uvMin", VecJson(tile.uvMin)},
                        {"uvMax", VecJson(tile.uvMax)},
                        {"rotation", tile.rotation}});
    out["tiles"] = list;
}

void TilemapRendererComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadVec3(in, "color", color);
    ReadFloat(in, "alpha", alpha);
    // Only a value below 1 switches the map to transparent; 1 or more leaves the mode as it was.
    if (alpha < 1.0f)
        SetRenderMode(this, Transparent);

    if (HasKey(in, "texture")) {
        const nlohmann::json& value = in.at("texture");
        // Returning here skips "tiles", so the map keeps the tiles it had.
        if (IsEmptyValue(value)) {
            textureName.clear();
            enabled = false;
            return;
        }
        // A value that is neither empty nor a string makes nlohmann's get throw.
        const std::string name = value.get<std::string>();
        textureName = name;
        Texture* texture = LoadTileTexture(name);
        if (!texture) {
            // Drawing with whatever unit 0 happens to hold would show another
            // picture's pixels; the checkers say plainly that one is missing.
            Warning("TilemapRendererComponent: the texture \"" + name + ".png\" could not be loaded; "
                    "the tiles show the default texture.");
            texture = LoadTileTexture("DefaultTexture");
        }
        // If the default cannot be loaded either, SetTexture is not called.
        if (texture) {
            SetNearest(*texture);
            material.SetTexture(texture);
        }
    }

    if (HasKey(in, "tiles")) {
        std::vector<TileInstance> read;
        for (const nlohmann::json& element : in.at("tiles"))
            read.push_back(ReadTile(element));
        SetTiles(std::move(read));
    }
}

bool TilemapRendererComponent::DrawnArea(glm::vec2& min, glm::vec2& max) const
{
    if (!entity || tiles.empty())
        return false;
    // Only tile centres are gathered here; rotation is covered by the reach below.
    glm::vec2 low(tiles[0].position), high(tiles[0].position);
    for (const TileInstance& tile : tiles) {
        low = glm::min(low, glm::vec2(tile.position));
        high = glm::max(high, glm::vec2(tile.position));
    }
    // A turned unit tile reaches at most half a diagonal from its centre.
    const float reach = 0.7072f;
    const glm::mat4& model = entity->transform.model;
    // Starting inverted lets the first transformed corner set both bounds.
    min = glm::vec2(ChangeMarks::kEverywhere);
    max = glm::vec2(-ChangeMarks::kEverywhere);
    // All four corners of the padded box go through the model matrix, since a rotated or scaled
    // entity can turn that box; the result is the axis-aligned box around them.
    for (float x : {low.x - reach, high.x + reach})
        for (float y : {low.y - reach, high.y + reach}) {
            const glm::vec2 corner(model * glm::vec4(x, y, 0.0f, 1.0f));
            min = glm::min(min, corner);
            max = glm::max(max, corner);
        }
    return true;
}
