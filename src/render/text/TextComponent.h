// A text on an entity, drawn at the entity's world position and scaled by its
// world scale. Scene name "TextComponent".
//
// A text whose scene entry says "drawnLast" is drawn in the transparent pass
// after the sprites, without the depth test, so words placed on a picture
// show over it, with its shadow and bold copy if it has them; any other draws
// from its Draw hook in the opaque pass, with the depth test as its renderer
// says.
#pragma once
#include "render/Renderable.h"
#include "render/text/TextObject.h"

class TextComponent : public IRenderableComponent {
public:
    TextComponent();

    // Draws in every pass that reaches the entity; ignores the camera.
    void DrawRenderable(CameraComponent* camera) override;
    // Its materials' changes (and its text's) mark its entity's drawing.
    void OnAdd() override
    {
        renderer.drawMaterial.owner.entity = entity;
        renderer.elementMaterial.owner.entity = entity;
    }
    // Around its origin, as far as its words can reach (not their layout).
    bool DrawnArea(glm::vec2& min, glm::vec2& max) const override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", "text" (UTF-8, missing: no text) and "fontSize" (missing: 1);
    // "color" (four numbers, missing: white) and "alignment" (missing: left);
    // "shadowColor" (alpha 0: none), "shadowOffset" and "boldOffset" (local
    // units, scaled with the entity); "drawnLast" (missing: false).
    void from_json(const nlohmann::json& in) override;

    // Changes that show: each marks the entity's drawing changed, so kept
    // window images are drawn again (writing the renderer's fields does not).
    void SetText(std::string_view utf8);
    void SetFontSize(float size);
    // Every character's four corners, those there now and those to come.
    void SetColor(const glm::vec4& color);
    // 0 centre, 1 right, other values left.
    void SetAlignment(int alignment);

    TextObject renderer;
    glm::vec4 shadowColor{0.0f};
    glm::vec2 shadowOffset{0.0f};
    float boldOffset = 0.0f;

private:
    void RecolourRecords(const glm::vec4& color);
};
