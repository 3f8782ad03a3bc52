// What the script's steps do to the console: coloured lines, the scrambles,
// the diagnostics staircase, restoring, the ASCII house and the scrolling.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "IntroTestSupport.h"
#include "intro/ConsoleChanges.h"
#include "intro/IntroScreen.h"

namespace {

using IntroConsoleTest = IntroLogicTest;

// Collects each line's text in console order, so a whole console state can be saved, compared with
// one EXPECT_EQ and checked for restores.
std::vector<std::u16string> Texts(const ConsoleLines& lines)
{
    std::vector<std::u16string> out;
    for (const auto& line : lines)
        out.push_back(line->text);
    return out;
}

// The spans are joined into one 49-character line; each glyph record takes its own span's colour.
TEST_F(IntroConsoleTest, TextStepColoursEachSpanAndSetsTheLineUp)
{
    MakeTextAction(1.0f, {{kIntroWhite, u"ALERT: Anomalous behavior detected in"}, {kIntroBlue, u" System Logs"}},
                   "any.ttf")
        ->Start(lines);
    ASSERT_EQ(lines.size(), 1u);
    const TextObject& line = *lines[0];
    EXPECT_EQ(line.text, u"ALERT: Anomalous behavior detected in System Logs");
    EXPECT_EQ(CornerColour(line, 0), kIntroWhite);
    // Index 36 is the final "n" of "detected in", the last of the first span's 37 characters.
    EXPECT_EQ(CornerColour(line, 36), kIntroWhite);
    EXPECT_EQ(CornerColour(line, 37), kIntroBlue) << "the second span starts at its leading space";
    // Record 48 is the final "s" of the 49-character line, so all four corners of the last glyph
    // are checked.
    for (const glm::vec4& corner : line.block.records[48].colors)
        EXPECT_EQ(corner, kIntroBlue) << "all four corners";
    // These are the layout values the text step gives its line; a change here moves or restyles
    // the printed line.
    EXPECT_FLOAT_EQ(line.fontSize, 0.6f);
    EXPECT_EQ(line.alignment, -1);
    EXPECT_EQ(line.direction, 0);
    EXPECT_FALSE(line.depthTest);
}

TEST_F(IntroConsoleTest, TextLongerThanTheGlyphCapacityIsColouredUpToIt)
{
    // Here 2 + 600 = 602 characters exceed the glyph records, so colouring stops at kTextCapacity;
    // the last record still lies in the red span.
    MakeTextAction(0.1f, {{kIntroWhite, u"ab"}, {kIntroRed, std::u16string(600, u'x')}}, "any.ttf")->Start(lines);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CornerColour(*lines[0], 1), kIntroWhite);
    EXPECT_EQ(CornerColour(*lines[0], kTextCapacity - 1), kIntroRed);
}

TEST_F(IntroConsoleTest, ScrambleDrawsTwoHundredPrintableCharactersAboutOneFifthSpaces)
{
    // Eleven lines of 200 characters give 2200 draws to count spaces over.
    for (int i = 0; i < 10; ++i)
        AddLine(u"line");
    AddLine(u"red", kIntroRed);
    ScrambleConsole(lines);
    int spaces = 0;
    for (const auto& line : lines) {
        ASSERT_EQ(line->text.size(), 200u);
        for (char16_t c : line->text) {
            ASSERT_TRUE(c == u' ' || (c >= u'!' && c <= u'~')) << int(c);
            spaces += c == u' ';
        }
    }
    // 2200 draws at 25/119: about 462, standard deviation about 19.
    EXPECT_GT(spaces, 360);
    EXPECT_LT(spaces, 570);
    // The scramble replaces only the text; the glyph colours set by AddLine stay.
    EXPECT_EQ(CornerColour(*lines.back(), 0), kIntroRed) << "colours stay";
    // Drawn afresh each time.
    const auto first = Texts(lines);
    ScrambleConsole(lines);
    // Two independent draws of 2200 characters matching is practically impossible, so equality
    // means the scramble reused its text.
    EXPECT_NE(Texts(lines), first);
}

TEST_F(IntroConsoleTest, ChangeRestoresOnlyTheLinesItSaved)
{
    AddLine(u"one");
    AddLine(u"two");
    // The third argument makes the action save every line's text at Start and put it back at End.
    ChangeAction change(1.0f, [](ConsoleLines& ls) { for (auto& l : ls) l->SetText(u"X"); }, true);
    change.Start(lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>{u"X", u"X"}));
    AddLine(u"printed meanwhile");
    // End restores only the two lines saved at Start; a line printed afterwards keeps its own
    // text.
    change.End(lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>{u"one", u"two", u"printed meanwhile"}));

    // Without restore, Start changes all three lines and End leaves them changed.
    ChangeAction keep(1.0f, [](ConsoleLines& ls) { for (auto& l : ls) l->SetText(u"Y"); }, false);
    keep.Start(lines);
    keep.End(lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>(3, u"Y"))) << "no restore";
}

TEST_F(IntroConsoleTest, MakeChangeActionShowsItsTextOnEveryLine)
{
    AddLine(u"a");
    AddLine(u"b");
    // The step sets the given text on every line and keeps it after End.
    auto step = MakeChangeAction(1.0f, u"---- FAIL ----");
    step->Start(lines);
    step->End(lines);
    EXPECT_EQ(Texts(lines), (std::vector<std::u16string>(2, u"---- FAIL ----")));
}

TEST_F(IntroConsoleTest, TruncateWithoutDiagnosticsLineChangesNothing)
{
    // Neither line equals "Running diagnostics..." exactly: one lacks the dots, the other has a
    // trailing space.
    AddLine(u"Running diagnostics");
    AddLine(u"Running diagnostics... ");
    const auto before = Texts(lines);
    TruncateDiagnostics(lines);
    EXPECT_EQ(Texts(lines), before);
    // Truncation also leaves the colours alone when it finds no diagnostics line.
    EXPECT_EQ(CornerColour(*lines[0], 0), kIntroWhite);
}

class IntroScriptTest : public IntroLogicTest {
protected:
    // Plays at 100 frames per second until step `index` (0-based) is current.
    void PlayToStep(size_t index)
    {
        // A 10 ms clock step finds each boundary within one frame, which the 0.015 tolerances
        // below allow for.
        while (intro.current < index)
            CallAt(t += 0.01);
    }
    double t = 0.0;
};

TEST_F(IntroScriptTest, Step14ScramblesEveryLineForHalfASecondThenRestores)
{
    // This loads the full 65-step script, which these tests play from the start.
    intro.PopulateConsoleAction();
    PlayToStep(12); // step 13, the last line before the scramble
    const auto before = Texts(lines);
    // Steps 5 to 13 printed nine lines; this is the text the scramble must restore.
    ASSERT_EQ(before.size(), 9u);
    PlayToStep(13);
    const double scrambledAt = t;
    for (const auto& line : lines)
        EXPECT_EQ(line->text.size(), 200u);
    EXPECT_NE(Texts(lines), before);
    PlayToStep(14);
    EXPECT_NEAR(t - scrambledAt, 0.5, 0.015);
    auto after = Texts(lines);
    after.pop_back(); // step 15's first breach-map line
    EXPECT_EQ(after, before);
    EXPECT_EQ(CornerColour(*lines[0], 40), kIntroBlue) << "a scramble keeps the colours";
    EXPECT_EQ(CornerColour(*lines[5], 0), kIntroYellow);
}

TEST_F(IntroScriptTest, Step27ShowsTheStaircaseThenRestoresTextsButNotColours)
{
    intro.PopulateConsoleAction();
    PlayToStep(26); // step 27 has started
    const auto staircase = Texts(lines);
    // The 21 lines are the twenty printed before the diagnostics line, plus that line itself.
    ASSERT_EQ(staircase.size(), 21u);
    const std::u16string full = u"Running Diagno";
    // The diagnostics line is the last one; each line above loses a character.
    for (size_t k = 0; k <= 10; ++k)
        EXPECT_EQ(staircase[20 - k], full.substr(0, 14 - k)) << "line " << 20 - k;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(staircase[i], u"Run") << "line " << i;
        for (size_t c = 0; c < 3; ++c)
            EXPECT_EQ(CornerColour(*lines[i], c), kIntroRed) << "line " << i;
    }
    EXPECT_EQ(CornerColour(*lines[10], 0), kIntroWhite) << "\"Runn\" keeps its colour";

    const double shownAt = t;
    PlayToStep(27);
    // The staircase stays for 2 s before step 28 begins.
    EXPECT_NEAR(t - shownAt, 2.0, 0.015);
    EXPECT_EQ(lines[0]->text, u"ALERT: Anomalous behavior detected in System Logs");
    EXPECT_EQ(lines[5]->text, u"[WARNING] Anomalies consistent with ghostly interference...");
    EXPECT_EQ(lines[20]->text, u"Running diagnostics...");
    EXPECT_EQ(lines[9]->text, u"****** Breach Map ******");
    // Red set by the staircase stays on lines whose text came back.
    EXPECT_EQ(CornerColour(*lines[0], 0), kIntroRed) << "colours are not restored";
    EXPECT_EQ(CornerColour(*lines[9], 2), kIntroRed);
}

TEST_F(IntroScriptTest, ScramblesAtTheEndAreKeptAndTheHouseIsPrintedBelow)
{
    intro.PopulateConsoleAction();
    PlayToStep(42); // step 43: every line reads the failure
    for (const auto& line : lines)
        EXPECT_EQ(line->text, u"---------------- CATASTROPHIC FAILURE ----------------");
    const size_t printed = lines.size();
    // Steps 44 to 46 scramble again, replacing the failure text with 200 characters.
    PlayToStep(46); // steps 44 to 46 have run, the hold has started
    for (const auto& line : lines)
        EXPECT_EQ(line->text.size(), 200u);
    // This keeps stepping until CallAt reports that the script has finished.
    while (!CallAt(t += 0.01)) {
    }
    // The 18 lines are 5 empty ones, the 7 house lines and 6 empty ones after them.
    ASSERT_EQ(lines.size(), printed + 18);
    for (size_t i = 0; i < printed; ++i)
        EXPECT_EQ(lines[i]->text.size(), 200u) << "nothing restores the scrambled lines";

    const auto house = Texts(lines);
    const size_t top = printed + 5; // after five empty lines
    for (size_t i = printed; i < top; ++i)
        EXPECT_TRUE(house[i].empty());
    auto leading = [](const std::u16string& s) { return s.find_first_not_of(u' '); };
    // That is 22 spaces, 10 underscores and 2 spaces, 34 characters in all.
    EXPECT_EQ(house[top], std::u16string(22, u' ') + u"__________  ");
    EXPECT_EQ(house[top].size(), 34u);
    EXPECT_EQ(leading(house[top + 1]), 21u);
    EXPECT_EQ(leading(house[top + 2]), 21u);
    EXPECT_EQ(leading(house[top + 3]), 22u);
    // That is 21 spaces plus 24 characters of wall, so the caption starts at column 45.
    EXPECT_EQ(house[top + 4].substr(0, 45), std::u16string(21, u' ') + u"/   [][][]   \\   :  :   ");
    EXPECT_EQ(house[top + 4].substr(45), u"Home is Calling...");
    EXPECT_EQ(leading(house[top + 5]), 20u);
    EXPECT_EQ(house[top + 6], std::u16string(20, u' ') + u"|____________|");
    for (size_t i : {top + 1, top + 3, top + 4, top + 5})
        EXPECT_EQ(std::count(house[i].begin(), house[i].end(), u'\\'), 1) << "line " << i;
    for (size_t i = top + 7; i < lines.size(); ++i)
        EXPECT_TRUE(house[i].empty());
}

TEST_F(IntroConsoleTest, ConsoleScrollsOneStepForEachLineAtTheBottomEdge)
{
    float scroll = 0.0f;
    for (int i = 0; i < 26; ++i)
        AddLine(u"fits");
    // Drawing twice with nothing new shows that a draw alone never moves the scroll.
    DrawConsole(lines, -1.0f, scroll);
    DrawConsole(lines, -1.0f, scroll);
    EXPECT_EQ(scroll, 0.0f) << "26 lines fit between 0.9 and the bottom edge";

    AddLine(u"27th");
    DrawConsole(lines, -1.0f, scroll);
    // One line past the edge lifts the console by one line step, 0.075.
    EXPECT_NEAR(scroll, -0.075f, 1e-5);
    DrawConsole(lines, -1.0f, scroll);
    EXPECT_NEAR(scroll, -0.075f, 1e-5) << "lifted once, the newest line stays in view";

    for (int i = 0; i < 3; ++i)
        AddLine(u"more");
    DrawConsole(lines, -1.0f, scroll);
    // With 30 lines, four are past the edge: 4 × 0.075 = 0.3.
    EXPECT_NEAR(scroll, -0.3f, 1e-5);
    DrawConsole(lines, -1.0f, scroll);
    EXPECT_NEAR(scroll, -0.3f, 1e-5);
}

} // namespace
