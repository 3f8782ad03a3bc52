/*
 * Writes a text, with bound keys put in, to every TextComponent on its entity and below it. Update
 * rebuilds the words every frame, but it only touches the texts when the words differ from the
 * last ones shown. This lets a rebinding show up on the next frame without setting the same text
 * again every frame. Fitting to maxWidth shrinks the font from the size the scene first gave.
 */
#include "game/BoundKeysTextComponent.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Utf8.h"
#include "ecs/EntitySearch.h"
#include "ecs/JsonReaders.h"
#include "game/BoundKeyWords.h"
#include "platform/ActionKeys.h"
#include "render/text/TextComponent.h"

void BoundKeysTextComponent::Update()
{
    std::string words = BoundKeyWords(text, CurrentKeyBindings());
    if (leaderTo > 0) {
        // The length counts UTF-16 units, so a non-ASCII key name counts as characters, not bytes.
        const size_t length = Utf8ToUtf16(words).size();
        // Checking length + 2 first keeps the unsigned subtraction from wrapping. With leaderTo
        // 20, "Space" gets 15 dots, and a 19-character name gets 2.
        words.assign(length + 2 <= leaderTo ? leaderTo - length : 2, '.');
    }
    if (everShown && words == shown)
        return;
    std::vector<Entity*> texts;
    CollectEntitiesWithIn<TextComponent>(entity, texts);
    for (Entity* e : texts) {
        TextComponent* t = GetComponent<TextComponent>(e);
        t->SetText(words);
        if (maxWidth <= 0.0f)
            continue;
        // The first text's font size is captured once and reused for all texts, so repeated
        // fitting never shrinks an already shrunk size.
        if (sceneFontSize <= 0.0f)
            sceneFontSize = t->renderer.fontSize;
        // The size is reset before measuring, so width is always judged at the scene size.
        t->SetFontSize(sceneFontSize);
        // The shadow and the bold copy reach past the words.
        const float width = TextWidth(t->renderer) + std::max(t->shadowOffset.x, 0.0f) + t->boldOffset;
        if (width > maxWidth)
            t->SetFontSize(sceneFontSize * maxWidth / width);
    }
    shown = words;
    everShown = true;
}

void BoundKeysTextComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadString(in, "text", text);
    ReadUint(in, "leaderTo", leaderTo);
    ReadFloat(in, "maxWidth", maxWidth);
}

void BoundKeysTextComponent::to_json(nlohmann::json& out) const
{
    // Only the four settings are saved; what was last shown and the captured font size are rebuilt
    // at run time.
    out["componentName"] = "BoundKeysTextComponent";
    out["enabled"] = enabled;
    out["text"] = text;
    out["leaderTo"] = leaderTo;
    out["maxWidth"] = maxWidth;
}
