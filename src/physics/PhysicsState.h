// The physics layer's state that outlives a frame: the cursor passes' hit and
// pixel cursor, and the collision passes' grid. Owned by the engine
// (app/Engine), reached as Physics(); each test gets a fresh one.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "physics/ColliderGrid.h"
#include "physics/CursorEvents.h"

// The grid of the collision pass under way and what it was built from: a move
// or a collider list change it was not told of (a callback teleporting an
// entity, a component destroyed) makes it build again before the next query.
struct PassGrid {
    ColliderGrid grid;
    uint64_t transformCount = 0;
    uint64_t listVersion = 0;

    void Build();
    void Stamp();
    void Refresh();
};

struct PhysicsState {
    // The hit found by the last cursor pass (its window is cleared with the
    // game windows: the next pass finds it again).
    CursorHit cursorHit;
    // The cursor in whole window pixels as the last enter pass left it.
    glm::vec2 previousPixelCursor{0.0f};
    // Off: every pair is tested (SetCollisionBroadphase).
    bool useBroadphase = true;
    PassGrid grid;
    // The grid's answers, kept to reuse their memory frame after frame.
    std::vector<uint32_t> bodyCandidates;
    std::vector<uint32_t> triggerCandidates;
};

// The current engine's physics state.
PhysicsState& Physics();
