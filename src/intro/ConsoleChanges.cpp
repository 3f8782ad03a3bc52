/*
 * Two whole-console rewrites for the intro script: ScrambleConsole overwrites every line with
 * weighted random characters, and TruncateDiagnostics rewrites the lines from the first
 * diagnostics line upwards into a shrinking staircase.
 */
#include "intro/ConsoleChanges.h"

#include <random>
#include <string>

#include "render/text/TextObject.h"

namespace {

constexpr int kScrambleLength = 200;

// Five spaces, then '!' to '~'; weights 5 for a space and 1 for the rest, so
// a space comes up with probability 25/119.
struct ScramblePool {
    std::u16string characters;
    std::vector<double> weights;
    ScramblePool()
    {
        for (int i = 0; i < 5; ++i) {
            characters.push_back(u' ');
            weights.push_back(5.0);
        }
        for (char16_t c = u'!'; c <= u'~'; ++c) {
            characters.push_back(c);
            weights.push_back(1.0);
        }
    }
};

} // namespace

void ScrambleConsole(ConsoleLines& lines)
{
    // Built once on first use and shared by every later call.
    static const ScramblePool pool;
    std::random_device device;
    std::mt19937 generator(device());
    std::discrete_distribution<size_t> pick(pool.weights.begin(), pool.weights.end());
    std::u16string text(kScrambleLength, u' ');
    // The same buffer is refilled for every line, so each line gets its own random text.
    for (auto& line : lines) {
        for (char16_t& c : text)
            c = pool.characters[pick(generator)];
        line->SetText(text);
    }
}

void TruncateDiagnostics(ConsoleLines& lines)
{
    size_t found = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i]->text == u"Running diagnostics...") {
            found = i;
            break;
        }
    }
    if (found == lines.size())
        return;

    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    std::u16string stair = u"Running Diagno";
    // Counts i down from found to 0 inclusive without wrapping the unsigned index: the found line
    // gets 14 characters and each line above one fewer down to "Runn" (4); every line above that
    // gets "Run" in red.
    for (size_t i = found + 1; i-- > 0;) {
        TextObject& line = *lines[i];
        line.SetText(stair);
        if (stair.size() < 4) {
            for (size_t c = 0; c < line.text.size(); ++c)
                for (glm::vec4& corner : line.block.records[c].colors)
                    corner = red;
        } else {
            stair.pop_back();
        }
    }
}
