/*
 * Maps the game's actions to GLFW key codes and gamepad buttons, names them for the settings file,
 * and reads and writes them as its "keys" and "pad" objects. kActions gives each action, by its
 * enum index, a setting name and a label. BindKey and BindPadButton both go through Swap, so a
 * bind moves a key instead of doubling it. ReadKeyBindings runs ReadObject once for keys and once
 * for the pad, each time with its own name parser, name printer and binder. WriteKeyBindings
 * writes the names that KeySettingName and PadButtonName give, which those parsers read back.
 */
#include "base/KeyBindings.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <GLFW/glfw3.h>
#include <nlohmann/json.hpp>

#include "base/KeyName.h"
#include "base/Log.h"

namespace {

struct ActionNames {
    const char* setting;
    const char* label;
};

// Indexed by GameAction's value, so the rows must follow the enum's order.
const ActionNames kActions[kGameActionCount] = {
    {"walkUp", "Walk up"},
    {"walkDown", "Walk down"},
    {"walkLeft", "Walk left"},
    {"walkRight", "Walk right"},
    {"recentre", "Bring the window back"},
    {"loadBattery", "Load a battery"},
    {"fire", "Fire"},
    {"pause", "Pause"},
};

const char* const kPadNames[GLFW_GAMEPAD_BUTTON_LAST + 1] = {
    "A",           "B",          "X",      "Y",       "LeftBumper", "RightBumper", "Back",    "Start",
    "Guide",       "LeftThumb",  "RightThumb", "DpadUp", "DpadRight", "DpadDown",  "DpadLeft",
};

// Longer than any key's or button's name: not one.
constexpr size_t kLongestName = 32;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A code counts as a key only when KeyName knows a name for it; a code without one reads "Key 123"
// and is refused.
bool KnownKey(int key) { return key >= GLFW_KEY_SPACE && key <= GLFW_KEY_LAST && KeyName(key).rfind("Key ", 0) != 0; }

// Keys that keep their own work whatever the bindings.
bool ReservedKey(int key)
{
    switch (key) {
    case GLFW_KEY_UP: case GLFW_KEY_DOWN: case GLFW_KEY_LEFT: case GLFW_KEY_RIGHT:
    case GLFW_KEY_ENTER:
    case GLFW_KEY_F1: case GLFW_KEY_F2: case GLFW_KEY_F3:
    case GLFW_KEY_I: case GLFW_KEY_C: case GLFW_KEY_H: case GLFW_KEY_G:
    case GLFW_KEY_1: case GLFW_KEY_2: case GLFW_KEY_3:
        return true;
    default:
        return false;
    }
}

// Binds `value` to `action` in `slots`; the action that had it takes the old one.
void Swap(std::array<int, kGameActionCount>& slots, GameAction action, int value)
{
    int& mine = slots[static_cast<int>(action)];
    // Example with the defaults: binding WalkUp to S finds WalkDown holding S, gives WalkDown the
    // W that WalkUp had, and then WalkUp takes S.
    for (int& other : slots)
        if (&other != &mine && other == value)
            other = mine;
    mine = value;
}

// One of the two objects: names read, checked, duplicates dropped, then bound.
template <typename FromName, typename NameOf, typename Bind>
void ReadObject(const nlohmann::json& file, const char* key, const std::string& path, KeyBindings& bindings,
                const std::array<int, kGameActionCount>& defaults, FromName fromName, NameOf nameOf, Bind bind)
{
    const auto object = file.find(key);
    if (object == file.end())
        return;
    if (!object->is_object()) {
        Warning("The settings file " + path + " has a \"" + key + "\" that is not an object; using its defaults.");
        return;
    }
    const auto useDefault = [&](int i, const std::string& why) {
        Warning("The settings file " + path + " has \"" + key + "\": \"" + kActions[i].setting + "\" " + why
                + "; using its default (" + nameOf(defaults[i]) + ").");
    };
    // Names are gathered first, so duplicates are judged across the whole object before anything
    // is bound.
    std::array<std::optional<int>, kGameActionCount> wanted;
    for (int i = 0; i < kGameActionCount; ++i) {
        const auto value = object->find(kActions[i].setting);
        if (value == object->end())
            continue;
        // Strings that are too long are refused here, before any parser runs, with the same
        // warning a non-string gets.
        if (!value->is_string() || value->get_ref<const std::string&>().size() > kLongestName) {
            useDefault(i, "that is not a name");
            continue;
        }
        const std::string& name = value->get_ref<const std::string&>();
        const std::optional<int> code = fromName(name);
        if (!code) {
            useDefault(i, "names \"" + name + "\", which it does not know");
            continue;
        }
        wanted[i] = *code;
    }
    // Two actions the file gives the same key: neither gets it.
    std::map<int, int> uses;
    // Example: walkUp and walkDown both set to "E" make uses[E] = 2, so both are refused and keep
    // what bindings already held.
    for (const auto& code : wanted)
        if (code)
            ++uses[*code];
    for (int i = 0; i < kGameActionCount; ++i) {
        if (!wanted[i])
            continue;
        if (uses[*wanted[i]] > 1) {
            useDefault(i, "shares \"" + nameOf(*wanted[i]) + "\" with another action");
            continue;
        }
        // A known but reserved key such as "Up" fails here. An action the file leaves out can
        // still change here: a file with only walkUp set to "S" hands walkDown the W.
        if (!bind(bindings, ActionAt(i), *wanted[i]))
            useDefault(i, "names \"" + nameOf(*wanted[i]) + "\", which cannot be bound to it");
    }
}

} // namespace

const char* ActionSettingName(GameAction action) { return kActions[static_cast<int>(action)].setting; }
const char* ActionLabel(GameAction action) { return kActions[static_cast<int>(action)].label; }
GameAction ActionAt(int index) { return static_cast<GameAction>(index); }

KeyBindings DefaultKeyBindings()
{
    KeyBindings b;
    // Listed in GameAction order: WalkUp, WalkDown, WalkLeft, WalkRight, Recentre, LoadBattery,
    // Fire, Pause.
    b.keys = {GLFW_KEY_W, GLFW_KEY_S, GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_SPACE, GLFW_KEY_R, GLFW_KEY_F, GLFW_KEY_ESCAPE};
    b.pad = {GLFW_GAMEPAD_BUTTON_DPAD_UP, GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
             GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_Y,
             GLFW_GAMEPAD_BUTTON_X, GLFW_GAMEPAD_BUTTON_START};
    return b;
}

bool KeyBindable(int key) { return KnownKey(key) && !ReservedKey(key); }

bool BindKey(KeyBindings& bindings, GameAction action, int key)
{
    if (!KeyBindable(key))
        return false;
    Swap(bindings.keys, action, key);
    return true;
}

bool BindPadButton(KeyBindings& bindings, GameAction action, int button)
{
    // Any value outside 0 to GLFW_GAMEPAD_BUTTON_LAST leaves bindings unchanged.
    if (button < 0 || button > GLFW_GAMEPAD_BUTTON_LAST)
        return false;
    Swap(bindings.pad, action, button);
    return true;
}

// Space itself falls through to KeyName's "Space"; codes above it, up to the grave accent, are
// written as the one ASCII character they equal, such as ";".
std::string KeySettingName(int key)
{
    // Printable keys other than Space by the character they write.
    if (key > GLFW_KEY_SPACE && key <= GLFW_KEY_GRAVE_ACCENT)
        return std::string(1, static_cast<char>(key));
    return KeyName(key);
}

std::optional<int> KeyFromSettingName(const std::string& name)
{
    if (name.empty() || name.size() > kLongestName)
        return std::nullopt;
    const std::string wanted = Lower(name);
    // Scans every known code and matches either spelling regardless of case: "space" gives
    // GLFW_KEY_SPACE, and "left shift" matches KeyName's "Left Shift".
    for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
        if (!KnownKey(key))
            continue;
        if (Lower(KeySettingName(key)) == wanted || Lower(KeyName(key)) == wanted)
            return key;
    }
    return std::nullopt;
}

const char* PadButtonName(int button)
{
    // An out-of-range button is written as "None", which PadButtonFromName does not know, so
    // reading that file back warns and leaves the action as it was.
    return button >= 0 && button <= GLFW_GAMEPAD_BUTTON_LAST ? kPadNames[button] : "None";
}

std::optional<int> PadButtonFromName(const std::string& name)
{
    const std::string wanted = Lower(name);
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; ++button)
        if (Lower(kPadNames[button]) == wanted)
            return button;
    return std::nullopt;
}

void ReadKeyBindings(const nlohmann::json& file, const std::string& path, KeyBindings& bindings)
{
    const KeyBindings defaults = DefaultKeyBindings();
    ReadObject(file, "keys", path, bindings, defaults.keys, KeyFromSettingName, KeySettingName, BindKey);
    ReadObject(
        file, "pad", path, bindings, defaults.pad, PadButtonFromName,
        [](int button) { return std::string(PadButtonName(button)); }, BindPadButton);
}

void WriteKeyBindings(nlohmann::json& file, const KeyBindings& bindings)
{
    // Both objects are built fresh, so whatever entries the file held under "keys" and "pad" are
    // replaced.
    nlohmann::json keys = nlohmann::json::object();
    nlohmann::json pad = nlohmann::json::object();
    for (int i = 0; i < kGameActionCount; ++i) {
        keys[kActions[i].setting] = KeySettingName(bindings.keys[i]);
        pad[kActions[i].setting] = PadButtonName(bindings.pad[i]);
    }
    file["keys"] = std::move(keys);
    file["pad"] = std::move(pad);
}
