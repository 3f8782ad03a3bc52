// The bindings' names, swaps and refusals, and the settings file's "keys" and
// "pad": read back as written, older files without them, and unknown or
// hostile values giving that action its default with one warning naming the
// file and the action.
#include <fstream>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "base/KeyBindings.h"
#include "base/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFiles.h"

namespace {

// The temporary stream truncates the file and, opened in binary, writes the text without newline
// translation.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(KeyBindings, EveryBindableKeyAndEveryPadButtonReadsBackByItsName)
{
    int bindable = 0;
    // Key codes run from Space up to GLFW_KEY_LAST; only the ones KeyBindable accepts must read
    // back from their own setting name.
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        if (!KeyBindable(key))
            continue;
        ++bindable;
        const std::string name = KeySettingName(key);
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyFromSettingName(name), key);
    }
    EXPECT_GT(bindable, 100);
    // Every pad button from 0 to the last must read back from its name.
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button)
        EXPECT_EQ(PadButtonFromName(PadButtonName(button)), button);
    // Printable keys by their character, the others by name; either way and any case reads.
    EXPECT_EQ(KeySettingName(GLFW_KEY_W), "W");
    EXPECT_EQ(KeySettingName(GLFW_KEY_SEMICOLON), ";");
    EXPECT_EQ(KeySettingName(GLFW_KEY_SPACE), "Space");
    EXPECT_EQ(KeySettingName(GLFW_KEY_LEFT_SHIFT), "Left Shift");
    EXPECT_EQ(KeyFromSettingName("w"), GLFW_KEY_W);
    EXPECT_EQ(KeyFromSettingName("Semicolon"), GLFW_KEY_SEMICOLON);
    EXPECT_EQ(KeyFromSettingName("escape"), GLFW_KEY_ESCAPE);
    EXPECT_EQ(PadButtonFromName("leftbumper"), GLFW_GAMEPAD_BUTTON_LEFT_BUMPER);
    // The empty name, an unnamed key number, a made-up word, a doubled letter and a pad button's
    // name all fail as key names.
    for (const char* unknown : {"", "Key 5", "Nope", "WW", "Dpad Up"})
        EXPECT_FALSE(KeyFromSettingName(unknown).has_value()) << unknown;
    EXPECT_FALSE(PadButtonFromName("Z").has_value());
}

TEST(KeyBindings, ATakenKeySwapsAndKeysWithWorkOfTheirOwnAreRefused)
{
    // Defaults as these checks show: walkUp W, walkRight D, fire F, pause Escape; on the pad fire
    // X and pause Start. Binding D to walkUp hands W to walkRight.
    KeyBindings b = DefaultKeyBindings();
    ASSERT_TRUE(BindKey(b, GameAction::WalkUp, GLFW_KEY_D));
    EXPECT_EQ(b.Key(GameAction::WalkUp), GLFW_KEY_D);
    EXPECT_EQ(b.Key(GameAction::WalkRight), GLFW_KEY_W);
    // Fire takes Escape, so pause gets fire's F; fire then takes Start on the pad, so pause gets
    // X.
    ASSERT_TRUE(BindKey(b, GameAction::Fire, GLFW_KEY_ESCAPE)); // a swap may move Escape
    EXPECT_EQ(b.Key(GameAction::Pause), GLFW_KEY_F);
    ASSERT_TRUE(BindPadButton(b, GameAction::Fire, GLFW_GAMEPAD_BUTTON_START));
    EXPECT_EQ(b.Button(GameAction::Pause), GLFW_GAMEPAD_BUTTON_X);

    // Arrows, Enter, F1 to F3, I, C, H, G and 1 to 3 are refused, as are GLFW_KEY_UNKNOWN and the
    // out-of-range 5000.
    const int refused[] = {GLFW_KEY_UP,  GLFW_KEY_DOWN, GLFW_KEY_LEFT, GLFW_KEY_RIGHT, GLFW_KEY_ENTER,
                           GLFW_KEY_F1,  GLFW_KEY_F2,   GLFW_KEY_F3,   GLFW_KEY_I,     GLFW_KEY_C,
                           GLFW_KEY_H,   GLFW_KEY_G,    GLFW_KEY_1,    GLFW_KEY_2,     GLFW_KEY_3,
                           GLFW_KEY_UNKNOWN, 5000};
    for (int key : refused) {
        KeyBindings before = DefaultKeyBindings(), after = before;
        EXPECT_FALSE(BindKey(after, GameAction::Recentre, key)) << key;
        // The whole bindings are compared, so a refusal must change no action, not only Recentre.
        EXPECT_EQ(after, before) << key;
    }
    KeyBindings pad = DefaultKeyBindings();
    // One past the last button is out of range and leaves every binding at its default.
    EXPECT_FALSE(BindPadButton(pad, GameAction::Fire, GLFW_GAMEPAD_BUTTON_LAST + 1));
    EXPECT_EQ(pad, DefaultKeyBindings());
}

TEST(KeyBindings, TheSettingsFileKeepsThemAndOlderFilesGetTheDefaults)
{
    const std::string path = TempPath("bindings/settings.json");
    Settings settings;
    ASSERT_TRUE(BindKey(settings.bindings, GameAction::WalkRight, GLFW_KEY_L));
    ASSERT_TRUE(BindKey(settings.bindings, GameAction::Fire, GLFW_KEY_SEMICOLON));
    ASSERT_TRUE(BindPadButton(settings.bindings, GameAction::Fire, GLFW_GAMEPAD_BUTTON_B));
    ASSERT_TRUE(SaveSettingsFile(path, settings));
    {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // "fire" appears twice in the file, once under keys as ";" and once under pad as "B";
        // pause was never rebound and is written as "Escape".
        EXPECT_NE(text.find("\"walkRight\": \"L\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"fire\": \";\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"fire\": \"B\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"pause\": \"Escape\""), std::string::npos) << text;
    }
    LogCapture log;
    EXPECT_EQ(LoadSettingsFile(path).bindings, settings.bindings);
    // A file the game wrote itself reads back with no warning.
    EXPECT_EQ(log.Lines().size(), 0u);

    // A file with neither "keys" nor "pad" gives the defaults without any warning.
    WriteText(path, R"({"soundOn": false})");
    EXPECT_EQ(LoadSettingsFile(path).bindings, DefaultKeyBindings());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(KeyBindings, UnknownOrHostileNamesGiveThatActionItsDefaultWithOneWarning)
{
    // A 100000-character value: its warning must still stay under the 400 characters checked
    // below.
    const std::string huge(100000, 'W');
    const struct {
        const char* what;
        std::string keys;
        std::vector<std::string> warned; // actions named in the warnings, in the actions' order
    } cases[] = {
        {"an unknown key", R"("keys": {"walkUp": "Nope", "fire": "L"})", {"walkUp"}},
        {"a number", R"("keys": {"walkUp": 87})", {"walkUp"}},
        {"null and an object", R"("keys": {"fire": null, "pause": {"key": "P"}})", {"fire", "pause"}},
        {"a huge string", R"("keys": {"recentre": ")" + huge + R"("})", {"recentre"}},
        {"a debug key", R"("keys": {"loadBattery": "H"})", {"loadBattery"}},
        {"two actions on one key", R"("keys": {"walkUp": "P", "fire": "P", "pause": "O"})", {"walkUp", "fire"}},
        {"a pad button it does not know", R"("pad": {"fire": "Trigger", "pause": "Back"})", {"fire"}},
        {"pad duplicates", R"("pad": {"fire": "B", "loadBattery": "B"})", {"loadBattery", "fire"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = TempPath("bindings-hostile.json");
        WriteText(path, "{" + c.keys + "}");
        LogCapture log;
        const KeyBindings read = LoadSettingsFile(path).bindings;
        // Exactly one warning for each spoiled action, in the order listed for the case.
        ASSERT_EQ(log.Lines().size(), c.warned.size());
        for (size_t i = 0; i < c.warned.size(); ++i) {
            EXPECT_EQ(log.Lines()[i].level, LOG_LEVEL_WARNING);
            EXPECT_NE(log.Lines()[i].message.find(path), std::string::npos) << log.Lines()[i].message;
            EXPECT_NE(log.Lines()[i].message.find("\"" + c.warned[i] + "\""), std::string::npos)
                << log.Lines()[i].message;
            EXPECT_LT(log.Lines()[i].message.size(), 400u);
        }
        // Each action the file did not spoil has what it asked for; the rest their defaults.
        const KeyBindings defaults = DefaultKeyBindings();
        // Cases that write "pad" reset pad buttons, the others keys, so which array is checked is
        // chosen by whether the case text contains "pad".
        for (int i = 0; i < kGameActionCount; ++i) {
            const std::string name = ActionSettingName(ActionAt(i));
            bool warned = false;
            for (const std::string& w : c.warned)
                warned = warned || w == name;
            if (warned && c.keys.find("\"pad\"") == std::string::npos)
                EXPECT_EQ(read.keys[i], defaults.keys[i]) << name;
            if (warned && c.keys.find("\"pad\"") != std::string::npos)
                EXPECT_EQ(read.pad[i], defaults.pad[i]) << name;
        }
    }
    // What the good ones asked for stands.
    const std::string path = TempPath("bindings-mixed.json");
    // walkUp's unknown name gives it the default W; fire's L, pause's P and the pad's Back for
    // pause are all known and stand.
    WriteText(path, R"({"keys": {"walkUp": "Nope", "fire": "L", "pause": "P"}, "pad": {"pause": "Back"}})");
    LogCapture log;
    const KeyBindings read = LoadSettingsFile(path).bindings;
    EXPECT_EQ(read.Key(GameAction::WalkUp), GLFW_KEY_W);
    EXPECT_EQ(read.Key(GameAction::Fire), GLFW_KEY_L);
    EXPECT_EQ(read.Key(GameAction::Pause), GLFW_KEY_P);
    EXPECT_EQ(read.Button(GameAction::Pause), GLFW_GAMEPAD_BUTTON_BACK);
    // "keys" that is not an object: one warning, every default.
    WriteText(path, R"({"keys": ["W"]})");
    log.Clear();
    EXPECT_EQ(LoadSettingsFile(path).bindings, DefaultKeyBindings());
    // A "keys" value that is not an object gives one warning and every action its default, with no
    // warning per action.
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(KeyBindings, AKeyTheFileGivesAnotherActionSwapsWithIt)
{
    // Fire keeps F by default; the file gives F to walking up: fire takes W.
    const std::string path = TempPath("bindings-swap.json");
    // The file gives walkUp the F that fire holds by default, so fire takes walkUp's W: a swap,
    // not a clash, and no warning.
    WriteText(path, R"({"keys": {"walkUp": "F"}})");
    LogCapture log;
    const KeyBindings read = LoadSettingsFile(path).bindings;
    EXPECT_EQ(read.Key(GameAction::WalkUp), GLFW_KEY_F);
    EXPECT_EQ(read.Key(GameAction::Fire), GLFW_KEY_W);
    EXPECT_EQ(log.Lines().size(), 0u);
}

} // namespace
