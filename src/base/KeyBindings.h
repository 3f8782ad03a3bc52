// Which keyboard key and which gamepad button do each of the game's actions.
// The player changes them on the Controls page; they are kept in the
// settings file as "keys" and "pad", by name. The live bindings belong to the
// input state (platform/InputState); this is only what they are made of.
//
// Whatever the bindings, the arrow keys (and the pad's left stick and d-pad)
// walk and move the menus' highlight, Enter (and the pad's A) presses it, and
// the debug keys (I, C, H, G, 1 to 3) and F1 to F3 keep their own work: none
// of them can be bound. Escape cancels a choice on the Controls page, so it
// comes to an action only from the file, Defaults or a swap.
#pragma once
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

enum class GameAction { WalkUp, WalkDown, WalkLeft, WalkRight, Recentre, LoadBattery, Fire, Pause };
inline constexpr int kGameActionCount = 8;

// The action's name in the settings file: "walkUp", "recentre", ...
const char* ActionSettingName(GameAction action);
// The action as the Controls page lists it: "Walk up", "Bring the window back", ...
const char* ActionLabel(GameAction action);
GameAction ActionAt(int index);

struct KeyBindings {
    // GLFW key codes and GLFW gamepad buttons, by action.
    std::array<int, kGameActionCount> keys{};
    std::array<int, kGameActionCount> pad{};

    int Key(GameAction action) const { return keys[static_cast<int>(action)]; }
    int Button(GameAction action) const { return pad[static_cast<int>(action)]; }
    bool operator==(const KeyBindings& other) const = default;
};

// W, S, A, D, Space, R, F, Escape; d-pad up, down, left, right, A, Y, X, Start.
KeyBindings DefaultKeyBindings();

// Whether an action may have `key` (see above).
bool KeyBindable(int key);
// Binds the key; an action that had it takes the key this one had. False,
// and nothing changes, when the key may not do the action.
bool BindKey(KeyBindings& bindings, GameAction action, int key);
// The same for a gamepad button (every button may be bound).
bool BindPadButton(KeyBindings& bindings, GameAction action, int button);

// A key as the settings file names it: printable keys by their character
// ("W", "7", ";"), the others by their name ("Space", "Escape", "Left Shift",
// "F5"); see base/KeyName.
std::string KeySettingName(int key);
// The key a name stands for, either way it may be written (case does not
// matter); none for a name no key has.
std::optional<int> KeyFromSettingName(const std::string& name);
// The pad's buttons by GLFW's names: "A", "B", "X", "Y", "LeftBumper",
// "RightBumper", "Back", "Start", "Guide", "LeftThumb", "RightThumb",
// "DpadUp", "DpadRight", "DpadDown", "DpadLeft".
const char* PadButtonName(int button);
std::optional<int> PadButtonFromName(const std::string& name);

// Reads the "keys" and "pad" objects of a settings file into `bindings`
// (which start as the defaults). A missing object keeps the defaults. A value
// that is not a known name, is not a string or names a key another action of
// the file names too gives that action its default, with one warning naming
// the file and the action.
void ReadKeyBindings(const nlohmann::json& file, const std::string& path, KeyBindings& bindings);
// Writes them as "keys" and "pad".
void WriteKeyBindings(nlohmann::json& file, const KeyBindings& bindings);
