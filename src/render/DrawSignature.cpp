#include "render/DrawSignature.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>

#include <GL/glew.h>

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "render/Camera.h"
#include "render/GhostParticle.h"
#include "render/IndexedMesh.h"
#include "render/Material.h"
#include "render/ParticleComponent.h"
#include "render/PostProcess.h"
#include "render/Renderable.h"
#include "render/Shader.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/TilemapRendererComponent.h"
#include "render/text/Font.h"
#include "render/text/TextComponent.h"

namespace {

bool reuse = true;
bool keepWindowImages = false;
SignatureBlindSpot blindSpot = SignatureBlindSpot::None;

constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;

uint64_t Mix(uint64_t h, uint64_t word)
{
    h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= kMultiplier;
    return h ^ (h >> 29);
}

void AddModel(DrawSignature& signature, const glm::mat4& model)
{
    if (blindSpot != SignatureBlindSpot::ModelMatrices)
        signature.Add(model);
}

// Whether a component's Draw hook is the base one, which draws nothing.
// GCC can name the function a virtual call would reach; clang on x86 reads it
// from the component's vtable; elsewhere we cannot tell, so a component
// outside the known drawables counts as drawing something unknown (images
// are drawn every frame, never shown stale).
bool DrawsNothing(Component& component)
{
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using DrawFunction = void (*)(Component*, CameraComponent*);
    static Component plain;
    static const DrawFunction base = reinterpret_cast<DrawFunction>(plain.*(&Component::Draw));
    return reinterpret_cast<DrawFunction>(component.*(&Component::Draw)) == base;
#pragma GCC diagnostic pop
#elif defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
    // The Itanium ABI's pointer to a virtual member holds one plus the byte
    // offset of its vtable slot; each class's table holds there the function
    // a virtual call reaches (its override, or a thunk to it).
    auto member = &Component::Draw;
    struct {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } parts;
    static_assert(sizeof parts == sizeof member);
    std::memcpy(&parts, &member, sizeof parts);
    if ((parts.ptr & 1) == 0)
        return false;
    const std::size_t offset = parts.ptr - 1;
    auto slot = [offset](const Component& c) {
        const char* table;
        std::memcpy(&table, static_cast<const void*>(&c), sizeof table);
        const void* function;
        std::memcpy(&function, table + offset, sizeof function);
        return function;
    };
    static Component plain;
    return slot(component) == slot(plain);
#else
    (void)component;
    return false;
#endif
}

void SignSprite(DrawSignature& signature, SpriteComponent& sprite, CameraComponent* camera)
{
    Texture* texture = sprite.enabled ? sprite.GetTexture() : nullptr;
    if (!texture) {
        signature.Add(uint8_t{0});
        return;
    }
    const glm::mat4 model = sprite.ModelMatrix();
    if (camera) {
        const Rect rect{{model[3][0], model[3][1]}, {model[0][0] + model[1][0], model[0][1] + model[1][1]}};
        if (!RectsOverlap(GetVisibleRect(*camera), rect)) {
            signature.Add(uint8_t{1});
            return;
        }
    }
    signature.Add(uint8_t{2});
    AddModel(signature, model);
    signature.AddMaterial(sprite.material);
}

void SignTilemap(DrawSignature& signature, TilemapRendererComponent& map)
{
    if (!map.enabled || !map.entity || !map.entity->IsActive()) {
        signature.Add(uint8_t{0});
        return;
    }
    signature.Add(uint8_t{3});
    signature.Add(map.renderMode);
    signature.Add(map.color);
    signature.Add(map.alpha);
    AddModel(signature, map.entity->transform.model);
    signature.AddMaterial(map.material);
    signature.Add(map.mesh ? map.mesh->indices.size() : size_t{0});
    signature.Add(map.tiles.size());
    if (!map.tiles.empty())
        signature.Bytes(map.tiles.data(), map.tiles.size() * sizeof(TileInstance));
}

void SignParticles(DrawSignature& signature, ParticleComponent& component)
{
    using Callback = void (*)(ParticleComponent&, std::vector<ParticleData>&);
    if (!component.onDraw) {
        signature.Add(uint8_t{0});
        return;
    }
    const Callback* callback = component.onDraw.target<Callback>();
    if (!callback || *callback != &GhostParticleDraw) {
        signature.MarkUnknown();
        return;
    }
    if (!component.visible) {
        signature.Add(uint8_t{0});
        return;
    }
    signature.Add(uint8_t{4});
    signature.Add(component.enlarged);
    AddModel(signature, component.entity ? component.entity->transform.model : glm::mat4(1.0f));
    const int count = component.DrawableCount();
    signature.Add(count);
    for (int i = 0; i < count; ++i)
        signature.Add(component.particles[static_cast<size_t>(i)].position);
    signature.AddMaterial(component.material);
}

void SignText(DrawSignature& signature, TextComponent& component)
{
    const TextObject& text = component.renderer;
    if (!text.font || text.font->glyphs.empty() || text.block.count == 0) {
        signature.Add(uint8_t{0});
        return;
    }
    signature.Add(uint8_t{5});
    AddModel(signature, component.entity->transform.model);
    SignTextObject(signature, text);
}

} // namespace

void SignTextObject(DrawSignature& signature, const TextObject& text)
{
    signature.Add(text.font);
    if (!text.font)
        return;
    signature.AddTexture(&text.font->atlas);
    signature.Add(text.font->columnCount);
    signature.Add(text.font->glyphs.size());
    signature.Bytes(text.text.data(), text.text.size() * sizeof(char16_t));
    signature.Bytes(text.filteredText.data(), text.filteredText.size() * sizeof(char16_t));
    const uint32_t count = std::min<uint32_t>(text.block.count, static_cast<uint32_t>(kTextCapacity));
    signature.Add(count);
    signature.Bytes(text.block.codes, count * sizeof(int32_t));
    signature.Bytes(text.block.records, count * sizeof(CharRecord));
    signature.Add(text.scale);
    signature.Add(text.fontSize);
    signature.Add(text.charSpacing);
    signature.Add(text.lineSpacing);
    signature.Add(text.glyphExtra);
    signature.Add(text.depthFakeFactor);
    signature.Add(text.lineHeight);
    signature.Add(text.alignment);
    signature.Add(text.direction);
    signature.Add(text.depthTest);
    signature.Add(text.defaultColors);
    signature.Add(text.defaultTail);
    signature.Add(text.quad);
    signature.AddMaterial(text.drawMaterial);
    signature.AddMaterial(text.elementMaterial);
    signature.Add(TextShortcuts());
}

void DrawSignature::Bytes(const void* data, size_t size)
{
    const unsigned char* p = static_cast<const unsigned char*>(data);
    uint64_t h = hash;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        h = Mix(h, word);
    }
    if (i < size) {
        uint64_t word = 0;
        std::memcpy(&word, p + i, size - i);
        h = Mix(h, word ^ (static_cast<uint64_t>(size - i) << 56));
    }
    hash = Mix(h, size);
}

void DrawSignature::Add(const std::string& text) { Bytes(text.data(), text.size()); }

void DrawSignature::AddTexture(const Texture* texture)
{
    Add(texture);
    if (!texture)
        return;
    Add(texture->id);
    Add(texture->size);
    Add(texture->internalFormat);
}

void DrawSignature::AddMaterial(const Material& material)
{
    Add(material.shader);
    if (material.shader) {
        Add(material.shader->program);
        Add(material.shader->linked);
    }
    Add(material.textures.size());
    for (const auto& [slot, texture] : material.textures) {
        Add(slot);
        AddTexture(texture);
    }
    Add(material.uniforms.size());
    for (const auto& [name, value] : material.uniforms) {
        Add(name);
        Add(value.type);
        if (blindSpot != SignatureBlindSpot::UniformValues)
            Bytes(value.value, sizeof value.value);
    }
}

void SignRenderable(DrawSignature& signature, IRenderableComponent& renderable, CameraComponent* camera)
{
    if (typeid(renderable) == typeid(SpriteComponent))
        SignSprite(signature, static_cast<SpriteComponent&>(renderable), camera);
    else if (typeid(renderable) == typeid(TilemapRendererComponent))
        SignTilemap(signature, static_cast<TilemapRendererComponent&>(renderable));
    else
        signature.MarkUnknown();
}

void SignComponentDraw(DrawSignature& signature, Component& component, CameraComponent* camera)
{
    const std::type_info& type = typeid(component);
    if (type == typeid(SpriteComponent) || type == typeid(TilemapRendererComponent)) {
        auto& renderable = static_cast<IRenderableComponent&>(component);
        if (renderable.renderMode == IRenderableComponent::Opaque)
            SignRenderable(signature, renderable, camera);
    } else if (type == typeid(ParticleComponent) || type == typeid(GhostParticle)) {
        SignParticles(signature, static_cast<ParticleComponent&>(component));
    } else if (type == typeid(TextComponent)) {
        SignText(signature, static_cast<TextComponent&>(component));
    } else if (!DrawsNothing(component)) {
        signature.MarkUnknown();
    }
}

void SignEntityDraw(DrawSignature& signature, Entity* entity, CameraComponent* camera, bool worldSpace)
{
    if (!entity || !entity->ActiveSelf)
        return;
    signature.Add(entity);
    if (entity->IsWorldSpace == worldSpace)
        for (Component* component : entity->components)
            if (component) {
                signature.Add(component);
                SignComponentDraw(signature, *component, camera);
            }
    signature.Add(entity->children.size());
    for (Entity* child : entity->children)
        SignEntityDraw(signature, child, camera, worldSpace);
}

void SignTransparentPass(DrawSignature& signature, CameraComponent* camera, bool worldSpace)
{
    for (IRenderableComponent* renderable : TransparentDrawOrder()) {
        const Entity* entity = renderable->entity;
        if (!renderable->enabled || !entity || !entity->IsActive() || entity->IsWorldSpace != worldSpace)
            continue;
        signature.Add(renderable);
        SignRenderable(signature, *renderable, camera);
    }
}

void SignPostProcess(DrawSignature& signature, PostProcess& effect)
{
    const bool runs = effect.IsEnabled();
    signature.Add(runs);
    if (!runs)
        return;
    signature.Add(typeid(effect).hash_code());
    signature.Add(&effect);
    signature.Add(effect.inputs.size());
    for (Framebuffer::TextureAttachmentLocation input : effect.inputs)
        signature.Add(input);
    signature.AddMaterial(effect.material);
}

void SignEntryGlState(DrawSignature& signature)
{
    GLint state[5] = {};
    state[0] = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_BLEND_SRC_RGB, &state[1]);
    glGetIntegerv(GL_BLEND_DST_RGB, &state[2]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &state[3]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &state[4]);
    signature.Add(state);
    signature.Add(TextureContentChanges());
}

void SetImageReuse(bool on) { reuse = on; }
bool ImageReuse() { return reuse; }
void SetWindowImageKeeping(bool on) { keepWindowImages = on; }
bool WindowImageKeeping() { return reuse && keepWindowImages; }

void SetSignatureBlindSpot(SignatureBlindSpot spot) { blindSpot = spot; }
