// The Controls page choosing a binding: after the player picks an action's
// key or pad cell, the next key (or pad button) pressed is bound to it,
// swapping with an action that had it; Escape cancels. While it waits, the
// menu keys do nothing, so the key chosen does not also act.
#pragma once
#include <array>

#include <GLFW/glfw3.h>

#include "base/KeyBindings.h"

inline constexpr const char* kControlsMenuWindow = "ControlsMenuWindow";

struct ControlsCapture {
    bool active = false;
    GameAction action = GameAction::WalkUp;
    bool pad = false; // waiting for a pad button, else for a key
    // The pad's buttons down the frame before: a button counts when it goes down.
    std::array<bool, GLFW_GAMEPAD_BUTTON_LAST + 1> padDown{};
};

// Waits for a key (or, with `pad`, a pad button) for the action.
void StartCapture(GameAction action, bool pad);
bool Capturing(GameAction action, bool pad);
// Once a frame, before the menu keys: binds or cancels. True while it
// waited this frame (the menu keys then leave the frame's keys alone).
bool CaptureBinding();
// Every binding back to its default, remembered.
void RestoreDefaultBindings();
// The bindings as they stand into the settings file in use.
void RememberBindings();
// The options dialog's Controls button.
void OpenControls();
