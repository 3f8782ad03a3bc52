// The intro shows the same pixels every frame whether the desktop, its
// darkening and the console are drawn each frame or copied from the last
// drawing while none of it changed: the whole script played through, splash
// pictures, printed lines, scrambles, recolouring and the scroll included.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "display/DesktopCapture.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "intro/ConsoleChanges.h"
#include "intro/IntroScreen.h"
#include "render/DrawSignature.h"
#include "render/text/TextObject.h"
#include "support/GlContext.h"
#include "support/ScriptedInput.h"

namespace {

uint64_t Fnv(const std::vector<uint8_t>& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// The script's scrambles draw from the system's entropy; both plays must
// show the same characters, so they draw from one seeded sequence instead.
int MakeScramblesRepeatable(Intro& intro)
{
    int replaced = 0;
    auto generator = std::make_shared<std::mt19937>(7u);
    for (auto& action : intro.actions) {
        auto* change = dynamic_cast<ChangeAction*>(action.get());
        if (!change)
            continue;
        auto* function = change->change.target<void (*)(ConsoleLines&)>();
        if (!function || *function != &ScrambleConsole)
            continue;
        change->change = [generator](ConsoleLines& lines) {
            std::uniform_int_distribution<int> pick(u' ', u'~');
            for (auto& line : lines) {
                std::u16string text(200, u' ');
                for (char16_t& c : text)
                    c = static_cast<char16_t>(pick(*generator));
                line->SetText(text);
            }
        };
        ++replaced;
    }
    return replaced;
}

struct Played {
    std::vector<uint64_t> frames; // a hash of the main target after each frame
    std::vector<size_t> lineCounts;
    int keptFrames = 0;
    int scrambles = 0;
};

class IntroLayerReuseTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
        saved = ShownDesktop();
        // A desktop with detail everywhere, so a stale or shifted copy shows.
        detailed = saved;
        for (size_t i = 0; i < detailed.pixels.size(); ++i)
            detailed.pixels[i] = static_cast<uint8_t>(i * 7 / 4 + i / 1024);
        ShowDesktop(detailed);
    }
    void TearDown() override
    {
        SetImageReuse(true);
        if (IsSkipped())
            return;
        ShowDesktop(saved);
    }

    // The whole script at `frameTime` seconds a frame, as the player sees it.
    Played Play(bool reuse, double frameTime, int maxFrames)
    {
        SetImageReuse(reuse);
        ScriptedInput clock(frameTime, 0.0);
        IntroScreen screen;
        screen.SetUp();
        Played played;
        played.scrambles = MakeScramblesRepeatable(screen.intro);
        Framebuffer& target = *GetMainWindow().framebuffer;
        for (int i = 0; i < maxFrames && screen.Running(); ++i) {
            screen.RunFrame();
            played.frames.push_back(Fnv(ReadPixels(target.id, 0, 0, target.size.x, target.size.y)));
            played.lineCounts.push_back(screen.console.size());
        }
        played.keptFrames = screen.keptFrames;
        return played;
    }

    DesktopScreenshot saved;
    DesktopScreenshot detailed;
};

} // namespace

TEST_F(IntroLayerReuseTest, EveryFrameOfTheScriptIsTheSameKeptOrDrawn)
{
    ASSERT_TRUE(DesktopCoversMainTarget());
    // A tenth of a second a frame reaches every step (each lasts at least a frame).
    const Played drawn = Play(false, 0.1, 1000);
    const Played kept = Play(true, 0.1, 1000);
    ASSERT_GT(drawn.frames.size(), 300u) << "the script ended early";
    ASSERT_EQ(kept.frames.size(), drawn.frames.size());
    EXPECT_EQ(kept.lineCounts, drawn.lineCounts);
    int differing = 0, firstDiffering = -1;
    for (size_t i = 0; i < drawn.frames.size(); ++i)
        if (kept.frames[i] != drawn.frames[i] && differing++ == 0)
            firstDiffering = static_cast<int>(i);
    EXPECT_EQ(differing, 0) << "first at frame " << firstDiffering << " of " << drawn.frames.size();
    EXPECT_EQ(drawn.keptFrames, 0);
    // Every scramble of the script (one restored, three kept) draws seeded characters.
    EXPECT_EQ(kept.scrambles, 4);
    // The console stands still for most of the script.
    EXPECT_GT(kept.keptFrames, static_cast<int>(drawn.frames.size()) / 3);
}

TEST_F(IntroLayerReuseTest, AChangeOfTheConsoleOrTheDesktopBetweenFramesIsDrawn)
{
    ScriptedInput clock(0.0, 0.0);
    IntroScreen screen;
    screen.SetUp();
    // Past the splash pictures, some lines printed; the clock then stands still.
    for (double t = 0.0; t <= 22.0; t += 0.01) {
        clock.now = t;
        screen.intro.RunIntroStep(screen.console);
    }
    ASSERT_GT(screen.console.size(), 5u);
    Framebuffer& target = *GetMainWindow().framebuffer;
    auto frame = [&] {
        screen.RunFrame();
        return ReadPixels(target.id, 0, 0, target.size.x, target.size.y);
    };
    auto reference = [&] {
        SetImageReuse(false);
        std::vector<uint8_t> pixels = frame();
        SetImageReuse(true);
        return pixels;
    };
    frame();
    const std::vector<uint8_t> still = frame();

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"one character of a line", [&] { screen.console[2]->SetText(u"A changed line"); }},
        {"one glyph's colour", [&] { screen.console[1]->block.records[0].colors[0] = glm::vec4(1, 0, 0, 1); }},
        {"a line's size", [&] { screen.console[0]->fontSize *= 1.5f; }},
        {"a line removed", [&] { screen.console.pop_back(); }},
        {"the desktop's pixels", [&] {
             detailed.pixels[detailed.pixels.size() / 2] ^= 0xFF;
             ShowDesktop(detailed);
         }},
        {"the scroll", [&] { screen.scroll += kConsoleLineStep; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawn once, then kept while nothing changes.
        frame();
        const int keptBefore = screen.keptFrames;
        frame();
        ASSERT_EQ(screen.keptFrames, keptBefore + 1) << "an unchanged frame was drawn again";
        c.change();
        const int kept = screen.keptFrames;
        const std::vector<uint8_t> shown = frame();
        EXPECT_EQ(screen.keptFrames, kept) << "a changed frame was copied";
        EXPECT_NE(shown, still);
        EXPECT_EQ(shown, reference());
    }
}
