// Shared set-up of the intro tests: a GL context (console lines are text
// objects), a scripted clock, and text steps that get an empty font instead of
// processing the real one, so the script's logic runs without an atlas.
#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "intro/Intro.h"
#include "intro/IntroAction.h"
#include "render/text/Font.h"
#include "render/text/TextObject.h"
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

inline Font* EmptyIntroFont(const std::string&)
{
    static Font font;
    return &font;
}

class IntroLogicTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        SetIntroFontLoader(&EmptyIntroFont);
        clock = std::make_unique<ScriptedInput>(0.0, 0.0);
    }
    void TearDown() override
    {
        clock.reset();
    }

    // One runner call at script time t (seconds after the first call).
    bool CallAt(double t)
    {
        clock->now = t;
        return intro.RunIntroStep(lines);
    }
    void AddLine(const std::u16string& text, glm::vec4 colour = glm::vec4(1.0f))
    {
        MakeTextAction(0.1f, {{colour, text}}, "any.ttf")->Start(lines);
    }

    std::unique_ptr<ScriptedInput> clock;
    Intro intro;
    ConsoleLines lines;
};

inline glm::vec4 CornerColour(const TextObject& line, size_t index) { return line.block.records[index].colors[0]; }

inline const glm::vec4 kIntroWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const glm::vec4 kIntroYellow(1.0f, 1.0f, 0.0f, 1.0f);
inline const glm::vec4 kIntroRed(1.0f, 0.0f, 0.0f, 1.0f);
inline const glm::vec4 kIntroBlue(0.0f, 0.5f, 1.0f, 1.0f);
