/*
 * Implements the intro's step kinds and their factory functions. TextAction appends one coloured
 * line to the console when it starts. ChangeAction runs a rewrite of all lines at its start and
 * can put the saved texts back at its end. LambdaAction forwards to whichever hooks it holds.
 * Fonts come from the intro state's loader, or from GetFont when none is installed.
 */
#include "intro/IntroAction.h"

#include <algorithm>

#include "base/Context.h"
#include "intro/IntroState.h"
#include "render/text/FontLibrary.h"
#include "render/text/TextObject.h"

// Requires the current context's intro state to be set; it is dereferenced as is.
IntroState& IntroLayer() { return *Ctx().intro; }

Font* LoadIntroFont(const std::string& fileName)
{
    const IntroFontLoader loader = IntroLayer().fontLoader;
    return loader ? loader(fileName) : GetFont(fileName);
}

void SetIntroFontLoader(IntroFontLoader loader) { IntroLayer().fontLoader = loader; }

// The font is looked up when the step is built, so building the script loads it through whichever
// loader is installed then.
TextAction::TextAction(float duration, std::vector<TextSpan> spans_, const std::string& fontFile)
    : IntroAction(duration), spans(std::move(spans_)), font(LoadIntroFont(fontFile))
{
}

void TextAction::Start(ConsoleLines& lines)
{
    std::u16string text;
    std::vector<size_t> spanStarts;
    // Records where each span starts in the joined text, e.g. {0, 37} for the alert line, whose "
    // System Logs" begins at character 37.
    for (const TextSpan& span : spans) {
        spanStarts.push_back(text.size());
        text += span.text;
    }
    auto line = std::make_unique<TextObject>(font, std::u16string_view(text));

    // A character takes the colour of the last span that begins at or before it.
    const size_t coloured = std::min(text.size(), static_cast<size_t>(kTextCapacity));
    size_t span = 0;
    for (size_t i = 0; i < coloured; ++i) {
        while (span + 1 < spans.size() && spanStarts[span + 1] <= i)
            ++span;
        for (glm::vec4& corner : line->block.records[i].colors)
            corner = spans[span].colour;
    }

    line->fontSize = 0.6f;
    line->alignment = -1;
    line->direction = 0;
    line->depthTest = false;
    // The console owns the line from here on; it is appended at the bottom.
    lines.push_back(std::move(line));
}

ChangeAction::ChangeAction(float duration, ConsoleChange change_, bool restore_)
    : IntroAction(duration), change(std::move(change_)), restore(restore_)
{
}

void ChangeAction::Start(ConsoleLines& lines)
{
    // Texts are saved by index before the change runs; a second Start would append a second set.
    for (const auto& line : lines)
        savedTexts.push_back(line->text);
    if (change)
        change(lines);
}

void ChangeAction::End(ConsoleLines& lines)
{
    if (!restore)
        return;
    // Lines printed while the change ran have nothing saved and stay as they are.
    const size_t count = std::min(lines.size(), savedTexts.size());
    for (size_t i = 0; i < count; ++i)
        lines[i]->SetText(savedTexts[i]);
}

LambdaAction::LambdaAction(float duration, Hook onStart_, Hook onEnd_, UpdateHook onUpdate_)
    : IntroAction(duration), onStart(std::move(onStart_)), onEnd(std::move(onEnd_)), onUpdate(std::move(onUpdate_))
{
}

void LambdaAction::Start(ConsoleLines& lines)
{
    if (onStart)
        onStart(lines);
}

void LambdaAction::End(ConsoleLines& lines)
{
    if (onEnd)
        onEnd(lines);
}

void LambdaAction::Update(ConsoleLines& lines, float progress)
{
    if (onUpdate)
        onUpdate(lines, progress);
}

std::unique_ptr<IntroAction> MakeTextAction(float duration, std::vector<TextSpan> spans, const std::string& fontFile)
{
    return std::make_unique<TextAction>(duration, std::move(spans), fontFile);
}

std::unique_ptr<IntroAction> MakeChangeAction(float duration, const std::u16string& text)
{
    return std::make_unique<ChangeAction>(
        duration,
        [text](ConsoleLines& lines) {
            for (auto& line : lines)
                line->SetText(text);
        },
        false);
}

std::unique_ptr<IntroAction> MakeChangeAction(float duration, ConsoleChange change, bool restore)
{
    return std::make_unique<ChangeAction>(duration, std::move(change), restore);
}

std::unique_ptr<IntroAction> MakeLambdaAction(float duration, LambdaAction::Hook onStart, LambdaAction::Hook onEnd,
                                              LambdaAction::UpdateHook onUpdate)
{
    return std::make_unique<LambdaAction>(duration, std::move(onStart), std::move(onEnd), std::move(onUpdate));
}
