// A newcomer playing the shipped game through the real frame loop, from the
// main menu's Start to the win screen, without debug keys and without knowing
// the level to the pixel: in each room he picks up what lies there (the tool
// pick-up, batteries while the inventory has room) and then heads for the
// way out, aiming at the corners of a path over the room's cells and calling
// a corner reached within half a tile. He presses one arrow key at a time,
// for a random 0.1 to 0.5 s that he judges from the distance (and misjudges
// by up to 40 %), and waits a random reaction time between presses. He loads
// a battery with R when the EMP unit's slot is empty, and fires F when the
// detector's red lamp is lit and a battery is loaded.
#pragma once
#include <array>
#include <random>
#include <string>

#include <glm/glm.hpp>

#include "RoomGrid.h"
#include "support/ScriptedInput.h"

class Entity;

struct NewcomerResult {
    bool won = false;
    double gameSeconds = 0.0;
    std::array<int, 3> touches{}; // the most touches counted in each module
    int shots = 0;                // F pressed with a target in red range
    int jiggles = 0;              // presses in a random way after no progress
    std::string ending;           // how the run ended when not won
};

class Newcomer {
public:
    Newcomer(ScriptedInput& input, unsigned seed) : input(input), random(seed) {}

    // Plays from the main menu (which must be open) until the win screen, the
    // lose screen or `limitSeconds` of game time.
    NewcomerResult Play(double limitSeconds);

private:
    // One decision: a press towards the next corner of the way to the
    // current goal, or a key for the tools. False when he has nowhere to go.
    bool Act();
    Entity* NextGoal();
    bool WalkTowards(Entity* goal);
    void Press(int key, double seconds);
    void Wait(double seconds);
    void Watch();
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }

    ScriptedInput& input;
    std::mt19937 random;
    RoomGrid grid;
    NewcomerResult result;
    glm::vec2 lastPlace{1e9f};
    int stillFor = 0; // decisions without getting anywhere
};
