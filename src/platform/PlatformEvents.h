// What the platform layer asks of the layers above it. The application
// assigns the callbacks once when the engine is made (app/LayerWiring); an
// empty one means nobody above answers.
#pragma once
#include <functional>

struct GLFWwindow;

struct PlatformEvents {
    // The window whose keys, buttons and cursor the player's input is read
    // from: the display's main window. Empty or null: no window yet, and the
    // input reads nothing from the window library.
    std::function<GLFWwindow*()> inputWindow;
};
