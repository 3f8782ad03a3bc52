// The steps the intro script is made of. Every step works on the console: the
// text lines printed so far, oldest first, owned by the intro screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "intro/IntroState.h"

class TextObject;
struct Font;

using ConsoleLines = std::vector<std::unique_ptr<TextObject>>;

class IntroAction {
public:
    explicit IntroAction(float duration) : duration(duration) {}
    virtual ~IntroAction() = default;

    // Once, when the step becomes current.
    virtual void Start(ConsoleLines& lines) {}
    // Once, when its time has run out.
    virtual void End(ConsoleLines& lines) {}
    // Every frame while current; progress grows from 0 to 1 over the step.
    virtual void Update(ConsoleLines& lines, float progress) {}
    // Whether its hooks may draw into the frame, not only change the lines.
    virtual bool MayDraw() const { return false; }

    float duration;
};

// A run of characters in one colour.
struct TextSpan {
    glm::vec4 colour;
    std::u16string text;
};

// Prints one console line, coloured span by span.
class TextAction : public IntroAction {
public:
    TextAction(float duration, std::vector<TextSpan> spans, const std::string& fontFile);
    void Start(ConsoleLines& lines) override;

    std::vector<TextSpan> spans;
    Font* font = nullptr;
};

using ConsoleChange = std::function<void(ConsoleLines&)>;

// Rewrites the whole console for a while, optionally putting the texts back.
class ChangeAction : public IntroAction {
public:
    ChangeAction(float duration, ConsoleChange change, bool restore);
    void Start(ConsoleLines& lines) override;
    void End(ConsoleLines& lines) override;

    std::vector<std::u16string> savedTexts;
    ConsoleChange change;
    bool restore = false;
};

// Runs whichever of its three callables are set.
class LambdaAction : public IntroAction {
public:
    using Hook = std::function<void(ConsoleLines&)>;
    using UpdateHook = std::function<void(ConsoleLines&, float)>;
    LambdaAction(float duration, Hook onStart, Hook onEnd, UpdateHook onUpdate);
    void Start(ConsoleLines& lines) override;
    void End(ConsoleLines& lines) override;
    void Update(ConsoleLines& lines, float progress) override;
    // Its callables can do anything, the splash steps draw.
    bool MayDraw() const override { return onStart || onEnd || onUpdate; }

    Hook onStart;
    Hook onEnd;
    UpdateHook onUpdate;
};

// The step constructors the script is written with.
std::unique_ptr<IntroAction> MakeTextAction(float duration, std::vector<TextSpan> spans, const std::string& fontFile);
// Every line shows `text`; nothing is restored.
std::unique_ptr<IntroAction> MakeChangeAction(float duration, const std::u16string& text);
std::unique_ptr<IntroAction> MakeChangeAction(float duration, ConsoleChange change, bool restore);
std::unique_ptr<IntroAction> MakeLambdaAction(float duration, LambdaAction::Hook onStart, LambdaAction::Hook onEnd,
                                              LambdaAction::UpdateHook onUpdate);

// Where text steps get their font. GetFont unless a test installed another
// loader in its engine (null restores GetFont), so the script's logic can run
// without processing a font atlas.
void SetIntroFontLoader(IntroFontLoader loader);
Font* LoadIntroFont(const std::string& fileName);
