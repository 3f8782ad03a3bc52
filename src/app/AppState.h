// The application's own state that outlives a frame: the debug overlay's and
// the FPS line's. Owned by the engine (app/Engine), reached as App(); each
// test gets a fresh one.
#pragma once
#include <cstdint>

struct DebugOverlayState {
    // Drops an ImGui frame begun and not drawn: ImGui's context outlives the
    // engine.
    ~DebugOverlayState();

    static constexpr int kFrameHistory = 300; // about five seconds
    float frameMs[kFrameHistory] = {};
    int frameNext = 0;
    double lastFrameTime = -1.0;
    bool visible = false;
    bool outlineColliders = false;
    bool panelsShown = true;
    // An ImGui frame begun after the last poll and not yet drawn.
    bool frameBegun = false;
};

// The frames counted towards the next FPS line.
struct FpsCounter {
    int32_t frameCounter = 0;
    int64_t counterStart = 0;
    bool counterStarted = false;
};

struct AppState {
    DebugOverlayState overlay;
    FpsCounter fps;
};

// The current engine's application state.
AppState& App();
