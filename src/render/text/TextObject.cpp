/*
 * Lays out and draws runs of text. Each text object holds its UTF-16 text, a copy without control
 * units, and a TextBlock of codes and per-character records. SetText fills the codes and gives new
 * records their default colours. LayOut walks the codes with a pen and writes each glyph's quad
 * centre into its record. Draw calls LayOut, shifts the result for alignment, sets the material's
 * uniforms, uploads the used part of the block into one buffer shared by all text objects, and
 * draws the shared quad once per code unit.
 */
#include "render/text/TextObject.h"

#include <cmath>
#include <cstddef>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include "base/Context.h"
#include "base/Utf8.h"
#include "render/GpuResources.h"
#include "render/IndexedMesh.h"
#include "render/RenderSettings.h"
#include "render/Shader.h"
#include "render/SharedQuad.h"
#include "render/TransformBlock.h"
#include "render/UniformBuffer.h"
#include "render/text/Font.h"

namespace {
// The quad is drawn 1.3 times the 128-pixel cell, so it has room around the glyph.
constexpr float kGlyphQuadSize = 128.0f * 1.3f; // the cell's footprint in font pixels
// This turns font pixels into world units. For example, 500 pixels at fontSize 12 gives 500 *
// 0.0008 * 12 = 4.8.
constexpr float kFontUnitsPerSize = 0.0004f * 2.0f;


// Newline (10) counts as a control here, so filteredText drops it, while block.codes keeps it for
// LayOut.
bool IsControl(char16_t c)
{
    return c < 32 || c == 127;
}
} // namespace

void SetTextShortcuts(bool on)
{
    Ctx().renderSettings->textShortcuts = on;
}

bool TextShortcuts()
{
    return Ctx().renderSettings->textShortcuts;
}

float TextWidth(TextObject& text)
{
    // This uses the pen's final x, so for text with several lines it is the width of the last line
    // only.
    return static_cast<float>(text.LayOut().x) * kFontUnitsPerSize * text.fontSize;
}

glm::vec2 TextFontScale(const TextObject& text)
{
    return text.scale * (kFontUnitsPerSize * text.fontSize);
}

TextObject::TextObject(Font* font, std::u16string_view initialText)
    : font(font)
{
    quad = &SharedQuad();
    drawMaterial = Material(GetShader({{GL_VERTEX_SHADER, "TextDraw.vert"}, {GL_FRAGMENT_SHADER, "TextDraw.frag"}}));
    elementMaterial =
        Material(GetShader({{GL_VERTEX_SHADER, "TextElement.vert"}, {GL_FRAGMENT_SHADER, "TextElement.frag"}}));
    // One buffer for every text object: they upload their block as they draw.
    if (!Gpu().textBuffer)
        Gpu().textBuffer = std::make_unique<UniformBuffer>(static_cast<int32_t>(sizeof(TextBlock)), nullptr, GL_DYNAMIC_READ);
    // SetText copies the characters into `text`, so the view passed in only has to live through
    // this call.
    SetText(initialText);
}

TextObject::TextObject(Font* font, std::string_view utf8Text)
    : TextObject(font, std::u16string_view(Utf8ToUtf16(utf8Text)))
{
}

void TextObject::SetTextUtf8(std::string_view utf8)
{
    SetText(Utf8ToUtf16(utf8));
}

void TextObject::SetText(std::u16string_view newText)
{
    // The block holds kTextCapacity code units; the rest of a longer text is dropped.
    if (newText.size() > static_cast<size_t>(kTextCapacity))
        newText = newText.substr(0, kTextCapacity);
    // Only records from the old filtered length up to the new count are reset below. Earlier
    // records keep the colours already set on them.
    const size_t previousFiltered = filteredText.size();
    text.assign(newText);
    filteredText.clear();
    for (char16_t c : newText) {
        if (c == 0)
            break;
        if (!IsControl(c))
            filteredText.push_back(c);
    }
    // The count includes control and NUL units, so Draw makes one instance for each of them.
    block.count = static_cast<uint32_t>(text.size());
    // Codes past the text are zeroed, so the shader's whole rows of four never read leftovers from
    // a longer earlier text.
    for (int i = 0; i < kTextCapacity; ++i)
        block.codes[i] = i < static_cast<int>(text.size()) ? static_cast<int32_t>(text[i]) : 0;
    for (size_t i = previousFiltered; i < block.count; ++i) {
        for (int corner = 0; corner < 4; ++corner)
            block.records[i].colors[corner] = defaultColors[corner];
        block.records[i].tail = defaultTail;
    }
    drawMaterial.MarkChanged();
}

glm::ivec2 TextObject::LayOut()
{
    glm::ivec2 pen(0, 0);
    if (font == nullptr)
        return pen;
    // Direction 0 moves only right and direction 1 only down. Any other value leaves the pen in
    // place except at newlines.
    const float h = direction == 0 ? 1.0f : 0.0f;
    const float v = direction == 1 ? -1.0f : 0.0f;
    auto advance = [&](const GlyphRecord& g) {
        // Advances are in 1/64 pixel, and the shift truncates them: 640 becomes 10 pixels, which
        // is then scaled by the spacing.
        pen.x += static_cast<int>(static_cast<float>(g.advanceX >> 6) * h * charSpacing);
        pen.y += static_cast<int>(static_cast<float>(g.advanceY >> 6) * v * lineSpacing);
    };
    for (uint32_t i = 0; i < block.count; ++i) {
        const int c = block.codes[i];
        if (c == 10) {
            pen.x = 0;
            pen.y -= lineHeight;
            continue;
        }
        // Other control units take no record and do not move the pen.
        if (c < 32)
            continue;
        // Code units past the glyph table (and surrogates) have no glyph.
        const GlyphRecord* g = font->Glyph(c);
        if (g == nullptr)
            continue;
        // A space only moves the pen, and its record keeps whatever it held before.
        if (c > 32) {
            CharRecord& r = block.records[i];
            // This is the centre of the glyph bitmap, lowered by half a cell. With pen (0,0),
            // bearingX 2, width 20, bearingY 30 and rows 40, the result is (12, -54).
            r.offset = glm::vec2(static_cast<float>(pen.x + g->bearingX) + static_cast<float>(g->width) / 2.0f,
                                 static_cast<float>(pen.y + g->bearingY) - static_cast<float>(g->rows) / 2.0f - 64.0f);
            r.size = glm::vec2(kGlyphQuadSize, kGlyphQuadSize);
            r.extra = glyphExtra;
        }
        advance(*g);
    }
    return pen;
}

void TextObject::Draw(glm::vec2 origin)
{
    // A font that failed to load has no glyphs and no atlas to sample.
    if (font == nullptr || font->glyphs.empty() || block.count == 0)
        return;
    // LayOut writes the records that are uploaded below, so it must run first.
    const glm::ivec2 pen = LayOut();
    float shift = 0.0f;
    // The shift uses the last line's width. For example, pen.x 200 centred gives -100 font pixels,
    // which is scaled by fontScale.x in the model translation.
    if (alignment == 0)
        shift = -static_cast<float>(pen.x) / 2.0f;
    else if (alignment == 1)
        shift = -static_cast<float>(pen.x);
    const glm::vec2 fontScale = TextFontScale(*this);

    drawMaterial.SetInt("ColumnCount", font->columnCount);
    drawMaterial.SetVec2("FontScale", fontScale);
    drawMaterial.SetInt("TexSize", font->atlas.size.x);
    drawMaterial.SetFloat("DepthFakeFactor", depthFakeFactor);
    // The program places each pixel in its glyph's cell by its window position.
    const bool shortcuts = TextShortcuts() && font->glyphBoxes != nullptr;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    drawMaterial.SetInt("Shortcuts", shortcuts ? 1 : 0);
    drawMaterial.SetFloat("MaxTexelStep", font->maxTexelStep);
    drawMaterial.SetDrawVec4("Viewport", glm::vec4(viewport[0], viewport[1], viewport[2], viewport[3]));
    drawMaterial.Bind();
    if (shortcuts)
        font->glyphBoxes->BindBase(8);

    UniformBuffer& textBuffer = *Gpu().textBuffer;
    // Only what the draw reads: the count, the codes up to it (whole rows
    // of four, as the program reads them) and the records of the characters
    // drawn, not the whole 50 kB block for every line.
    const size_t codeRows = (static_cast<size_t>(block.count) + 3) / 4;
    glNamedBufferSubData(textBuffer.id, 0, offsetof(TextBlock, codes) + codeRows * 16, &block);
    glNamedBufferSubData(textBuffer.id, offsetof(TextBlock, records), sizeof(CharRecord) * block.count,
                         block.records);
    textBuffer.BindBase(6);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font->atlas.id);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
    } else {
        glDisable(GL_DEPTH_TEST);
    }

    // The model matrix must be set before UploadTransforms, or the draw uses the previous text's
    // placement.
    Transforms().model =
        glm::translate(glm::mat4(1.0f), glm::vec3(origin.x + fontScale.x * shift, origin.y, 0.0f));
    UploadTransforms();
    quad->DrawInstanced(static_cast<int>(block.count));
}
