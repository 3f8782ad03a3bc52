// What the game layer tells the layers above it. The application assigns the
// callbacks once when the engine is made (app/LayerWiring); an empty one
// means nobody above listens.
#pragma once
#include <functional>

struct GameEvents {
    // The player has been hit often enough to lose: the menus show the lose
    // screen.
    std::function<void()> playerLost;
    // A module has been entered (1 to 3): the menus keep the highest one
    // reached for Continue.
    std::function<void(int)> moduleEntered;
    // The player has reached the goal: nothing is left to continue.
    std::function<void()> playerWon;
};
