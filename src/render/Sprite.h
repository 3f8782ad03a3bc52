// One textured rectangle at its entity's transform. Its size in world units is
// the shown part of the texture in pixels divided by pixelsPerUnit, so art of
// one pixel scale shows at one world scale everywhere.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "render/Material.h"
#include "render/Renderable.h"

class Texture;

class SpriteComponent : public IRenderableComponent {
public:
    float pixelsPerUnit = 100.0f;
    // The scene's picture name ("filename", without ".png"), written back as read.
    std::string filename;
    // "sprite.vert" / "sprite.frag"; the texture is in slot 0.
    Material material;

    // Records AlphaClipValue 0.5, UvMax (1, 1), UvMin (0, 0), Alpha 1, Color (1, 1, 1).
    SpriteComponent();

    // Culled against the camera's visible rectangle; never culled without a camera.
    void DrawRenderable(CameraComponent* camera) override;
    // Its material's changes mark its entity's drawing.
    void OnAdd() override { material.owner.entity = entity; }
    // Its quad.
    bool DrawnArea(glm::vec2& min, glm::vec2& max) const override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // The texture in slot 0, or null.
    Texture* GetTexture() const;
    // The world-space model matrix the sprite is drawn with (entity x scale).
    glm::mat4 ModelMatrix() const;
};
