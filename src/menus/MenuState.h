// The menus' state that outlives a frame: the keyboard highlight and the
// options menu's settings. Owned by the engine (app/Engine), reached as
// Menus(); each test gets a fresh one.
#pragma once
#include <optional>
#include <string>

#include "base/Settings.h"
#include "menus/ControlsCapture.h"

struct MenuState {
    // The highlighted button of the front menu. Only a name and a place are
    // kept from frame to frame, never a pointer: a scene reload may replace
    // every window and button.
    std::string highlightedWindow;
    int highlighted = -1;
    // The settings as they stand now, and the file every choice is written
    // to (none: choices change the game only).
    Settings current;
    std::optional<std::string> settingsPath;
    // The highest module reached, as the progress file holds it, and that
    // file (none: progress is not kept).
    std::optional<int> savedModule;
    std::optional<std::string> progressPath;
    // The Controls page waiting for a key or a pad button.
    ControlsCapture controls;
};

// The current engine's menu state.
MenuState& Menus();
