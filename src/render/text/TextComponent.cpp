#include "render/text/TextComponent.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "base/ChangeMarks.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "ecs/JsonReaders.h"
#include "render/text/FontLibrary.h"

TextComponent::TextComponent()
    : renderer(GetFont("ThaleahFat_TTF.ttf"), std::string_view("Default Text"))
{
}

void TextComponent::DrawRenderable(CameraComponent*)
{
    renderer.drawMaterial.owner.entity = entity;
    renderer.elementMaterial.owner.entity = entity;
    const glm::mat4& m = entity->transform.model;
    renderer.scale = glm::vec2(std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]),
                               std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]));
    if (renderMode == Opaque) {
        renderer.Draw(glm::vec2(m[3][0], m[3][1]));
        return;
    }
    // The transparent pass draws without the depth test and keeps it so: the
    // shadow, then the words, then their bold copy, each over the last.
    const bool depthTest = renderer.depthTest;
    renderer.depthTest = false;
    const glm::vec2 origin(m[3][0], m[3][1]);
    if (shadowColor.a > 0.0f) {
        const glm::vec4 color = renderer.defaultColors[0];
        RecolourRecords(shadowColor);
        renderer.Draw(origin + shadowOffset * renderer.scale);
        RecolourRecords(color);
    }
    renderer.Draw(origin);
    if (boldOffset != 0.0f)
        renderer.Draw(origin + glm::vec2(boldOffset * renderer.scale.x, 0.0f));
    renderer.depthTest = depthTest;
}

void TextComponent::RecolourRecords(const glm::vec4& color)
{
    for (uint32_t i = 0; i < renderer.block.count && i < static_cast<uint32_t>(kTextCapacity); ++i)
        for (glm::vec4& corner : renderer.block.records[i].colors)
            corner = color;
}

void TextComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "TextComponent";
    out["enabled"] = enabled;
    out["text"] = Utf16ToUtf8(renderer.text);
    out["fontSize"] = renderer.fontSize;
    out["color"] = VecJson(renderer.defaultColors[0]);
    out["alignment"] = renderer.alignment;
    out["shadowColor"] = VecJson(shadowColor);
    out["shadowOffset"] = VecJson(shadowOffset);
    out["boldOffset"] = boldOffset;
    out["drawnLast"] = drawnLast;
}

void TextComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    std::string text;
    ReadString(in, "text", text);
    renderer.SetTextUtf8(text);
    // Scene texts are sized for their cameras: without a size they draw at 1,
    // not at a new text's 12.
    float fontSize = 1.0f;
    ReadFloat(in, "fontSize", fontSize);
    renderer.fontSize = fontSize;
    renderer.alignment = -1;
    renderer.direction = 0;
    renderer.depthTest = true;
    // Our own scenes' texts may also give a colour and centre themselves.
    glm::vec4 color(1.0f);
    if (ReadVec4(in, "color", color))
        SetColor(color);
    float alignment = -1.0f;
    if (ReadFloat(in, "alignment", alignment))
        renderer.alignment = static_cast<int>(alignment);
    ReadVec4(in, "shadowColor", shadowColor);
    ReadVec2(in, "shadowOffset", shadowOffset);
    ReadFloat(in, "boldOffset", boldOffset);
    bool overPictures = false;
    ReadBool(in, "drawnLast", overPictures);
    drawnLast = overPictures;
    SetRenderMode(this, overPictures ? Transparent : Opaque);
}

bool TextComponent::DrawnArea(glm::vec2& min, glm::vec2& max) const
{
    if (!entity)
        return false;
    // A bound, not the layout: no glyph reaches further than an em and a half
    // from its pen, the pen moves less than an em a code unit, and centring
    // or right alignment moves it back by at most the line. Texts on the
    // scene's pages mark only around themselves, so a window beside them is
    // not drawn again when they change.
    const glm::mat4& m = entity->transform.model;
    const glm::vec2 scale(std::sqrt(m[0][0] * m[0][0] + m[0][1] * m[0][1]),
                          std::sqrt(m[1][0] * m[1][0] + m[1][1] * m[1][1]));
    const glm::vec2 unit = scale * (0.0004f * renderer.fontSize * 2.0f); // world units a font pixel
    int lines = 1;
    for (char16_t c : renderer.text)
        lines += c == u'\n';
    // Either way, whichever direction the pen goes.
    const float em = 128.0f;
    const float pens = static_cast<float>(renderer.text.size()) + 2.0f
                       + static_cast<float>(lines) * std::abs(static_cast<float>(renderer.lineHeight)) / em;
    const glm::vec2 reach = pens * em * unit;
    const glm::vec2 extra = glm::abs(shadowOffset * scale) + glm::vec2(std::abs(boldOffset * scale.x), 0.0f);
    const glm::vec2 origin(m[3][0], m[3][1]);
    min = origin - reach - extra;
    max = origin + reach + extra;
    return true;
}

void TextComponent::SetText(std::string_view utf8)
{
    renderer.SetTextUtf8(utf8);
    MarkEntityChanged(entity);
}

void TextComponent::SetFontSize(float size)
{
    if (renderer.fontSize == size)
        return;
    renderer.fontSize = size;
    MarkEntityChanged(entity);
}

void TextComponent::SetColor(const glm::vec4& color)
{
    for (glm::vec4& corner : renderer.defaultColors)
        corner = color;
    for (CharRecord& record : renderer.block.records)
        for (glm::vec4& corner : record.colors)
            corner = color;
    MarkEntityChanged(entity);
}

void TextComponent::SetAlignment(int alignment)
{
    if (renderer.alignment == alignment)
        return;
    renderer.alignment = alignment;
    MarkEntityChanged(entity);
}
