/*
 * Folds byte ranges into a 64-bit running hash with a multiply-and-shift mix. Helpers add textures
 * and materials by their GL names and settings, and SignTextObject adds everything a text object
 * draws from. The image-reuse switches at the end live in the context's RenderSettings.
 */
#include "render/DrawSignature.h"

#include <algorithm>
#include <cstdint>

#include "base/Context.h"
#include "render/Material.h"
#include "render/RenderSettings.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/text/Font.h"
#include "render/text/TextObject.h"

namespace {

constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;

uint64_t Mix(uint64_t h, uint64_t word)
{
    // The running hash, shifted both ways, goes in with each word before the multiply, so the
    // order of the words changes the result.
    h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= kMultiplier;
    return h ^ (h >> 29);
}

} // namespace

void SignTextObject(DrawSignature& signature, const TextObject& text)
{
    // The font pointer goes in before the null check, so a text without a font still hashes
    // differently from one with.
    signature.Add(text.font);
    if (!text.font)
        return;
    signature.AddTexture(&text.font->atlas);
    signature.Add(text.font->columnCount);
    signature.Add(text.font->glyphs.size());
    signature.Bytes(text.text.data(), text.text.size() * sizeof(char16_t));
    signature.Bytes(text.filteredText.data(), text.filteredText.size() * sizeof(char16_t));
    // Clamped to kTextCapacity so a larger count does not widen the range of codes and records
    // hashed.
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
    // Eight bytes at a time; memcpy avoids unaligned reads. An 11-byte range mixes one word, then
    // 3 bytes zero-padded with 3 in the top byte, then the length 11.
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
    // The length goes in last, so even an empty range changes the hash and marks its place.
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
    // Counts go in before entries, so the entries of one list cannot pass for those of the next.
    Add(material.textures.size());
    for (const auto& [slot, texture] : material.textures) {
        Add(slot);
        AddTexture(texture);
    }
    Add(material.uniforms.size());
    for (const auto& [name, value] : material.uniforms) {
        Add(name);
        Add(value.type);
        Bytes(value.value, sizeof value.value);
    }
}

void SetImageReuse(bool on) { Ctx().renderSettings->imageReuse = on; }
// Without a context or its settings, reuse counts as on; keeping window images also needs reuse
// on. The setters need a context.
bool ImageReuse() { return !HasContext() || !Ctx().renderSettings || Ctx().renderSettings->imageReuse; }
void SetWindowImageKeeping(bool on) { Ctx().renderSettings->keepWindowImages = on; }
bool WindowImageKeeping() { return ImageReuse() && (!HasContext() || Ctx().renderSettings->keepWindowImages); }
