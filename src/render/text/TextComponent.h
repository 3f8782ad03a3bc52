// A text on an entity, drawn at the entity's world position and scaled by its
// world scale. Scene name "TextComponent".
#pragma once
#include "ecs/Component.h"
#include "render/text/TextObject.h"

class TextComponent : public Component {
public:
    TextComponent();

    // Draws in every pass that reaches the entity; ignores the camera.
    void Draw(CameraComponent* camera) override;
    void to_json(nlohmann::json& out) const override;
    // "enabled", "text" (UTF-8, missing: no text) and "fontSize" (missing: 1).
    void from_json(const nlohmann::json& in) override;

    TextObject renderer;
};
