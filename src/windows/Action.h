// Small timed tasks that run over several frames (a window gliding somewhere),
// with a delay, a duration and an easing curve. The engine's action list is
// advanced once per frame by the frame loop with the game's delta time, so
// actions pause with the game.
#pragma once
#include <memory>
#include <vector>

#include "render/Easing.h"

class Action {
public:
    Action(float duration, float delay, std::unique_ptr<IEasing> easing);
    virtual ~Action() = default;

    float delay = 0.0f;    // seconds before the action starts
    float elapsed = 0.0f;  // seconds since creation
    float duration = 0.0f; // seconds
    // While a blocking action runs, the actions after it are not advanced.
    bool blocking = false;
    bool needsStart = true;
    bool finished = false;
    bool loop = false; // restarts instead of finishing
    std::unique_ptr<IEasing> easing;

    // Once, on the first frame after the delay.
    virtual void Start() {}
    // Returns whether the action is still running.
    virtual bool Update();

    // clamp(elapsed - delay, 0, duration) / duration; 1 for a zero duration.
    float Progress() const;
};

// The engine's actions in creation order (Windows().actions); owned.
std::vector<std::unique_ptr<Action>>& ActionList();
// Appends an action to the list and returns it.
Action* AddAction(std::unique_ptr<Action> action);
// Each frame: advances every action (see Action), then drops the finished
// ones. With a delta time of 0 (paused) nothing is advanced or run.
void UpdateActions();
// Drops every action at once (their windows and targets are about to go).
void ClearActions();
