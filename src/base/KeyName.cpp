/*
 * Turns GLFW key codes into readable names. Letters and digits become their character, F-keys and
 * keypad digits a word and a number, other named keys come from a switch, and anything else
 * becomes "Key " followed by the code. KeyBindings uses these names for the settings file as well
 * as the log. It treats the "Key " form as no key, so a case added to OtherKeyName makes that key
 * bindable.
 */
#include "base/KeyName.h"

#include <GLFW/glfw3.h>

namespace {

// The named keys that are neither letters, digits, F-keys nor keypad digits.
const char* OtherKeyName(int key)
{
    switch (key) {
    case GLFW_KEY_SPACE: return "Space";
    case GLFW_KEY_APOSTROPHE: return "Apostrophe";
    case GLFW_KEY_COMMA: return "Comma";
    case GLFW_KEY_MINUS: return "Minus";
    case GLFW_KEY_PERIOD: return "Period";
    case GLFW_KEY_SLASH: return "Slash";
    case GLFW_KEY_SEMICOLON: return "Semicolon";
    case GLFW_KEY_EQUAL: return "Equal";
    case GLFW_KEY_LEFT_BRACKET: return "Left Bracket";
    case GLFW_KEY_BACKSLASH: return "Backslash";
    case GLFW_KEY_RIGHT_BRACKET: return "Right Bracket";
    case GLFW_KEY_GRAVE_ACCENT: return "Grave Accent";
    case GLFW_KEY_WORLD_1: return "World 1";
    case GLFW_KEY_WORLD_2: return "World 2";
    case GLFW_KEY_ESCAPE: return "Escape";
    case GLFW_KEY_ENTER: return "Enter";
    case GLFW_KEY_TAB: return "Tab";
    case GLFW_KEY_BACKSPACE: return "Backspace";
    case GLFW_KEY_INSERT: return "Insert";
    case GLFW_KEY_DELETE: return "Delete";
    case GLFW_KEY_RIGHT: return "Right";
    case GLFW_KEY_LEFT: return "Left";
    case GLFW_KEY_DOWN: return "Down";
    case GLFW_KEY_UP: return "Up";
    case GLFW_KEY_PAGE_UP: return "Page Up";
    case GLFW_KEY_PAGE_DOWN: return "Page Down";
    case GLFW_KEY_HOME: return "Home";
    case GLFW_KEY_END: return "End";
    case GLFW_KEY_CAPS_LOCK: return "Caps Lock";
    case GLFW_KEY_SCROLL_LOCK: return "Scroll Lock";
    case GLFW_KEY_NUM_LOCK: return "Num Lock";
    case GLFW_KEY_PRINT_SCREEN: return "Print Screen";
    case GLFW_KEY_PAUSE: return "Pause";
    case GLFW_KEY_KP_DECIMAL: return "Keypad Decimal";
    case GLFW_KEY_KP_DIVIDE: return "Keypad Divide";
    case GLFW_KEY_KP_MULTIPLY: return "Keypad Multiply";
    case GLFW_KEY_KP_SUBTRACT: return "Keypad Subtract";
    case GLFW_KEY_KP_ADD: return "Keypad Add";
    case GLFW_KEY_KP_ENTER: return "Keypad Enter";
    case GLFW_KEY_KP_EQUAL: return "Keypad Equal";
    case GLFW_KEY_LEFT_SHIFT: return "Left Shift";
    case GLFW_KEY_LEFT_CONTROL: return "Left Control";
    case GLFW_KEY_LEFT_ALT: return "Left Alt";
    case GLFW_KEY_LEFT_SUPER: return "Left Super";
    case GLFW_KEY_RIGHT_SHIFT: return "Right Shift";
    case GLFW_KEY_RIGHT_CONTROL: return "Right Control";
    case GLFW_KEY_RIGHT_ALT: return "Right Alt";
    case GLFW_KEY_RIGHT_SUPER: return "Right Super";
    case GLFW_KEY_MENU: return "Menu";
    default: return nullptr;
    }
}

// A word and a number: appended, as gcc 12 warns wrongly about "text" + string.
std::string Numbered(const char* word, int number)
{
    std::string name(word);
    name += std::to_string(number);
    return name;
}

} // namespace

std::string KeyName(int key)
{
    // GLFW's codes for letters and digits equal their upper-case ASCII characters, so the code
    // itself is the character: 87 gives "W".
    if ((key >= GLFW_KEY_A && key <= GLFW_KEY_Z) || (key >= GLFW_KEY_0 && key <= GLFW_KEY_9))
        return std::string(1, static_cast<char>(key));
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F25)
        return Numbered("F", key - GLFW_KEY_F1 + 1);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9)
        return Numbered("Keypad ", key - GLFW_KEY_KP_0);
    if (const char* name = OtherKeyName(key))
        return name;
    // Every other code ends up here, including GLFW_KEY_UNKNOWN (-1).
    return Numbered("Key ", key);
}
