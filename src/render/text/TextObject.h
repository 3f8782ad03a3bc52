// One line (or block) of distance-field text: a UTF-16 string in one font,
// drawn with a single instanced draw of the shared quad. The whole text goes
// to the GPU as one uniform block: the code units and one record per code
// unit (position, size, four corner colours).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "render/Material.h"

class IndexedMesh;
class UniformBuffer;
struct Font;

// Code units one text can hold; longer texts are cut.
inline constexpr int kTextCapacity = 500;

// 96 bytes, std140 layout of the text program's record.
struct CharRecord {
    glm::vec2 offset{0.0f};  // font pixels from the text's origin
    glm::vec2 size{1.0f};    // font pixels
    // Corner colours: bottom-left, bottom-right, top-left, top-right.
    glm::vec4 colors[4] = {glm::vec4(1.0f), glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f)};
    float unused = 0.0f;
    float extra = 0.0f;      // thickens (positive) or thins the glyph, font pixels
    glm::vec2 tail{0.0f};
};
static_assert(sizeof(CharRecord) == 96);

// Exactly the text uniform block (binding 6).
struct TextBlock {
    uint32_t count = 0;
    uint32_t padding[3] = {0, 0, 0};
    int32_t codes[kTextCapacity] = {};
    CharRecord records[kTextCapacity];
};
static_assert(sizeof(TextBlock) == 50016);
static_assert(offsetof(TextBlock, records) == 2016);

class TextObject {
public:
    TextObject(Font* font, std::u16string_view text);
    TextObject(Font* font, std::string_view utf8Text);

    void SetText(std::u16string_view text);
    void SetTextUtf8(std::string_view text);
    // Draws the text with its origin at (x, y) in world units.
    void Draw(glm::vec2 origin);
    // Lays the glyphs out into the block's records (font pixels) and returns
    // the pen position after the last code unit.
    glm::ivec2 LayOut();

    TextBlock block;
    Font* font = nullptr;
    std::u16string filteredText;
    std::u16string text;
    glm::vec2 scale{1.0f, 1.0f};
    float fontSize = 12.0f;
    float charSpacing = 1.0f;
    float lineSpacing = 1.0f;
    float glyphExtra = 0.0f;
    float depthFakeFactor = 0.0f;
    int lineHeight = 75;
    int alignment = -1;  // 0 centre, 1 right, other values left
    int direction = 0;   // 0 horizontal, 1 vertical, other values: the pen stays
    bool depthTest = true;
    Material drawMaterial;
    Material elementMaterial;
    IndexedMesh* quad = nullptr;
    glm::vec4 defaultColors[4] = {glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f), glm::vec4(1.0f)};
    glm::vec2 defaultTail{-1.0f, 0.0f};
};

// On (the default), text is drawn the cheap way: each glyph's quad covers only
// the part of its cell that can show anything, and pixels wholly outside or
// inside a glyph skip most of their texture reads. Off: whole cells, every
// pixel sampled in full. Both give the same pixels; off is the reference.
void SetTextShortcuts(bool on);
bool TextShortcuts();

// World units per font pixel.
glm::vec2 TextFontScale(const TextObject& text);
// How far a one-line text reaches from its origin, in local units at its
// font size (0 without a font).
float TextWidth(TextObject& text);
