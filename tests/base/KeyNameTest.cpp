// Key names in the log: every GLFW key reads as a word or its own letter or
// digit, never as the raw low byte of its code.
#include <set>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "base/KeyName.h"

namespace {

TEST(KeyNameTest, KeysReadAsTheirNames)
{
    struct Case {
        int key;
        const char* name;
    };
    const Case cases[] = {
        {GLFW_KEY_A, "A"},
        {GLFW_KEY_W, "W"},
        {GLFW_KEY_Z, "Z"},
        {GLFW_KEY_0, "0"},
        {GLFW_KEY_9, "9"},
        {GLFW_KEY_SPACE, "Space"},
        {GLFW_KEY_APOSTROPHE, "Apostrophe"},
        {GLFW_KEY_GRAVE_ACCENT, "Grave Accent"},
        {GLFW_KEY_WORLD_2, "World 2"},
        // Low bytes 0, 7, 6, 8, 9: NUL and control characters before.
        {GLFW_KEY_ESCAPE, "Escape"},
        {GLFW_KEY_LEFT, "Left"},
        {GLFW_KEY_RIGHT, "Right"},
        {GLFW_KEY_DOWN, "Down"},
        {GLFW_KEY_UP, "Up"},
        {GLFW_KEY_ENTER, "Enter"},
        {GLFW_KEY_TAB, "Tab"},
        {GLFW_KEY_BACKSPACE, "Backspace"},
        {GLFW_KEY_PAGE_DOWN, "Page Down"},
        {GLFW_KEY_PAUSE, "Pause"},
        {GLFW_KEY_F1, "F1"},
        {GLFW_KEY_F2, "F2"},
        {GLFW_KEY_F12, "F12"},
        {GLFW_KEY_F25, "F25"},
        {GLFW_KEY_KP_0, "Keypad 0"},
        {GLFW_KEY_KP_9, "Keypad 9"},
        {GLFW_KEY_KP_ENTER, "Keypad Enter"},
        {GLFW_KEY_KP_EQUAL, "Keypad Equal"},
        {GLFW_KEY_LEFT_SHIFT, "Left Shift"},
        {GLFW_KEY_RIGHT_CONTROL, "Right Control"},
        {GLFW_KEY_RIGHT_SUPER, "Right Super"},
        {GLFW_KEY_MENU, "Menu"},
        // No key constant: gaps between the ranges, lower case, out of range.
        {GLFW_KEY_UNKNOWN, "Key -1"},
        {0, "Key 0"},
        {'a', "Key 97"},
        {GLFW_KEY_PAUSE + 1, "Key 285"},
        {GLFW_KEY_F25 + 1, "Key 315"},
        {GLFW_KEY_KP_EQUAL + 1, "Key 337"},
        {GLFW_KEY_LAST + 1, "Key 349"},
        {1000, "Key 1000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyName(c.key), c.name) << "code " << c.key;
}

TEST(KeyNameTest, EveryKeyConstantHasItsOwnPrintableName)
{
    std::set<std::string> names;
    int named = 0;
    for (int key = GLFW_KEY_UNKNOWN; key <= GLFW_KEY_LAST + 1; ++key) {
        const std::string name = KeyName(key);
        ASSERT_FALSE(name.empty()) << "code " << key;
        for (char c : name)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "code " << key << " has byte " << int(c);
        EXPECT_TRUE(names.insert(name).second) << "code " << key << " shares the name " << name;
        named += name.rfind("Key ", 0) != 0;
    }
    // GLFW 3.3 has 120 key constants from GLFW_KEY_SPACE to GLFW_KEY_MENU.
    EXPECT_EQ(named, 120);
}

} // namespace
