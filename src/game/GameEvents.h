// What the game layer tells the layers above it. The application assigns the
// callbacks once when the engine is made (app/LayerWiring); an empty one
// means nobody above listens.
#pragma once
#include <functional>

struct GameEvents {
    // The player has been hit often enough to lose: the menus show the lose
    // screen.
    std::function<void()> playerLost;
};
