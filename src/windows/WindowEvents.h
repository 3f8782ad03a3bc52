// What the windows layer asks of the layers above it. The application assigns
// the callbacks once when the engine is made (app/LayerWiring); an empty one
// means nobody above answers.
#pragma once
#include <functional>

struct WindowEvents {
    // The screen crack the player's hits give, 0 without hits; a cracked
    // window's component shows it. Empty: there is no player, so no crack.
    std::function<float()> crackProgress;
};
