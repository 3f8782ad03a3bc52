// The owners of the engine's state, made once at start-up, and the context
// that lets the rest of the engine reach them (base/Context.h).
//
// A test makes a fresh Engine per test; the game makes one in RunGame. Members
// are declared in the order they may need each other: the later ones are made
// after, and destroyed before, the earlier ones.
#pragma once

#include <memory>

#include "app/AppState.h"
#include "audio/Audio.h"
#include "base/ChangeMarks.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "display/GameDisplay.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Scene.h"
#include "ecs/SceneEvents.h"
#include "game/GameEvents.h"
#include "game/GameSlots.h"
#include "intro/IntroState.h"
#include "menus/MenuState.h"
#include "physics/PhysicsEvents.h"
#include "physics/PhysicsState.h"
#include "platform/InputState.h"
#include "platform/PlatformEvents.h"
#include "render/RenderEvents.h"
#include "render/RenderSettings.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowEvents.h"
#include "windows/WindowsState.h"

class Engine {
public:
    // An engine with a display of its own (the game; benchmarks).
    Engine();
    // An engine drawing with `shared`'s display and GPU resources: a test
    // binary's GL context and compiled programs outlive each test's engine.
    explicit Engine(Engine& shared);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Context& GetContext() { return context; }

private:
    // The game's component table, filled when the engine is made.
    ComponentRegistry components;
    // The layers' callbacks, wired by WireLayers (app/LayerWiring).
    PlatformEvents platformEvents;
    SceneEvents sceneEvents;
    RenderEvents renderEvents;
    PhysicsEvents physicsEvents;
    WindowEvents windowEvents;
    GameEvents gameEvents;
    GameSlots gameSlots;
    ChangeMarks changes;
    Context context;
    // Held by pointer so that ~Engine ends them, last made first, while this
    // engine's context is current: a component leaving the scene's lists
    // must find this engine's scene, not another's.
    std::unique_ptr<FrameState> frame;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<InputState> input;
    // Per-engine state of audio, menus, input of the windows, debug overlay.
    // Made after the scene but ended after it too (see ~Engine): the scene's
    // components and windows leave these on their way out, and an audio
    // component stops its voice in the engine's audio system.
    std::unique_ptr<AudioState> audio;
    std::unique_ptr<PhysicsState> physics;
    std::unique_ptr<WindowsState> windowState;
    std::unique_ptr<IntroState> intro;
    std::unique_ptr<MenuState> menus;
    std::unique_ptr<AppState> app;

    // The display, the window manager and the GPU's shared resources.
    explicit Engine(std::shared_ptr<GameDisplay> display);
    // Shared with the engines made from this one; ends with the last of them.
    std::shared_ptr<GameDisplay> display;
    RenderSettings renderSettings;
    // Made after, and ended before, the display: its windows draw with it.
    std::unique_ptr<GameWindowManager> windows;
};
