/*
 * A sprite records its uniforms in its material and reads them back from there. Those values, with
 * the texture's pixel size, make the model matrix that draws, culls and gives the drawn area. The
 * JSON reader and writer go through the same recorded uniforms.
 */
#include "render/Sprite.h"

#include <GL/glew.h>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "ecs/Entity.h"
#include "ecs/JsonReaders.h"
#include "render/Camera.h"
#include "resources/ResourceCache.h"
#include "render/Shader.h"
#include "render/SharedQuad.h"
#include "render/Texture.h"
#include "render/TextureResource.h"
#include "render/TransformBlock.h"

namespace {

// Returns the value recorded under name, or the fallback when the material has none.
template <class T>
T Recorded(const Material& material, const char* name, T fallback)
{
    const UniformValue* value = material.FindUniform(name);
    return value ? value->As<T>() : fallback;
}

} // namespace

SpriteComponent::SpriteComponent() : material("sprite.vert", "sprite.frag")
{
    // These defaults are recorded so that Recorded finds them before any scene data is read.
    material.SetFloat("AlphaClipValue", 0.5f);
    material.SetVec2("UvMax", glm::vec2(1.0f, 1.0f));
    material.SetVec2("UvMin", glm::vec2(0.0f, 0.0f));
    material.SetFloat("Alpha", 1.0f);
    material.SetVec3("Color", glm::vec3(1.0f, 1.0f, 1.0f));
}

Texture* SpriteComponent::GetTexture() const
{
    auto found = material.textures.find(0);
    return found == material.textures.end() ? nullptr : found->second;
}

glm::mat4 SpriteComponent::ModelMatrix() const
{
    const Texture* texture = GetTexture();
    // Without a texture or an entity, the identity matrix is returned.
    if (!texture || !entity)
        return glm::mat4(1.0f);
    const glm::vec2 uvMin = Recorded(material, "UvMin", glm::vec2(0.0f));
    const glm::vec2 uvMax = Recorded(material, "UvMax", glm::vec2(0.0f));
    // For example, a 200-pixel-wide texture at 100 pixels per unit, shown from u 0 to 0.5, gives
    // sx = 200 / 100 * 0.5 = 1 world unit.
    const float sx = static_cast<float>(texture->size.x) / pixelsPerUnit * (uvMax.x - uvMin.x);
    const float sy = static_cast<float>(texture->size.y) / pixelsPerUnit * (uvMax.y - uvMin.y);
    glm::mat4 scale(1.0f);
    scale[0][0] = sx;
    scale[1][1] = sy;
    // The scale is on the right, so the quad is sized in local space before the entity's transform
    // places it.
    return entity->transform.model * scale;
}

void SpriteComponent::DrawRenderable(CameraComponent* camera)
{
    // Set before the early returns, so the material's changes mark the current entity even when
    // nothing is drawn.
    material.owner.entity = entity;
    if (!enabled || !GetTexture())
        return;
    const glm::mat4 model = ModelMatrix();
    if (camera) {
        // The quad runs from corner (-0.5, -0.5) to (0.5, 0.5).
        const Rect rect{{model[3][0], model[3][1]}, {model[0][0] + model[1][0], model[0][1] + model[1][1]}};
        if (!RectsOverlap(GetVisibleRect(*camera), rect))
            return;
    }
    // The model matrix goes into the transform block before the material's program is bound.
    Transforms().model = model;
    UploadTransforms();
    glEnable(GL_DEPTH_TEST);
    material.Bind();
    SharedQuad().Draw();
    // The program is unbound afterwards. The shared quad's vertex array stays as the draw left it.
    glUseProgram(0);
}

void SpriteComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "SpriteComponent";
    out["enabled"] = enabled;
    out["filename"] = filename;
    // Written from the recorded uniforms; a uniform that was never recorded is written as zero.
    out["min"] = VecJson(Recorded(material, "UvMin", glm::vec2(0.0f)));
    out["max"] = VecJson(Recorded(material, "UvMax", glm::vec2(0.0f)));
    out["color"] = VecJson(Recorded(material, "Color", glm::vec3(0.0f)));
    out["alpha"] = Recorded(material, "Alpha", 0.0f);
    out["pixelsPerUnit"] = pixelsPerUnit;
}

void SpriteComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);

    // An absent "filename" is no picture (not the one read before).
    filename.clear();
    ReadString(in, "filename", filename);
    if (filename.empty()) {
        // An empty filename clears the texture, so the sprite draws nothing.
        material.SetTexture(nullptr);
    } else {
        TextureResource* resource = nullptr;
        // The extra null check is needed because a cached entry of another kind still returns true
        // with a null resource. A loaded texture gets nearest filtering here.
        if (GetResource(filename + ".png", resource) && resource && resource->texture) {
            glBindTexture(GL_TEXTURE_2D, resource->texture->id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glBindTexture(GL_TEXTURE_2D, 0);
            material.SetTexture(resource->texture.get());
        } else {
            Warning("SpriteComponent of \"" + (entity ? entity->name : std::string()) + "\": the picture " + filename +
                    ".png could not be opened; the sprite draws nothing.");
        }
    }

    // Each value starts from what is recorded, so a key missing from the JSON keeps the current
    // value.
    glm::vec2 uvMin = Recorded(material, "UvMin", glm::vec2(0.0f));
    ReadVec2(in, "min", uvMin);
    material.SetVec2("UvMin", uvMin);
    glm::vec2 uvMax = Recorded(material, "UvMax", glm::vec2(0.0f));
    ReadVec2(in, "max", uvMax);
    material.SetVec2("UvMax", uvMax);

    glm::vec3 color = Recorded(material, "Color", glm::vec3(0.0f));
    ReadVec3(in, "color", color);
    material.SetVec3("Color", color);

    // A linked shader without an Alpha uniform is reported, and the value then starts from 0.
    float alpha = 0.0f;
    if (const UniformValue* recorded = material.FindUniform("Alpha"))
        alpha = recorded->As<float>();
    else if (material.shader && material.shader->linked)
        Error("Shader does not contain a uniform by name: Alpha");
    ReadFloat(in, "alpha", alpha);
    material.SetFloat("Alpha", alpha);
    // Only an alpha below 1 switches the sprite to Transparent; an alpha of 1 or more leaves the
    // mode as it was.
    if (alpha < 1.0f)
        SetRenderMode(this, Transparent);

    ReadFloat(in, "pixelsPerUnit", pixelsPerUnit);
}

bool SpriteComponent::DrawnArea(glm::vec2& min, glm::vec2& max) const
{
    if (!entity)
        return false;
    // The area's corners come from the same model matrix the sprite is drawn with.
    const glm::mat4 model = ModelMatrix();
    min = QuadAreaMin(model);
    max = QuadAreaMax(model);
    return true;
}
