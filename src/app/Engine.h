// The owners of the engine's state, made once at start-up, and the context
// that lets the rest of the engine reach them (base/Context.h).
//
// A test makes a fresh Engine per test; the game makes one in RunGame. Members
// are declared in the order they may need each other: the later ones are made
// after, and destroyed before, the earlier ones.
#pragma once

#include "base/Context.h"
#include "base/FrameState.h"
#include "ecs/ComponentRegistry.h"

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Context& GetContext() { return context; }

private:
    FrameState frame;
    // The game's component table, filled when the engine is made.
    ComponentRegistry components;
    Context context;
};
