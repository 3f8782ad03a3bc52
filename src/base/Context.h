// Who owns the engine's state, and the one way to reach it.
//
// The application makes every owner at start-up (app/Engine) and makes their
// context current; each test makes a fresh one (tests/support/TestContext).
// State that outlives a call belongs to exactly one of the objects below, and
// code reaches it through Ctx(). Higher layers' types are only named here,
// never included: a layer dereferences only the owners of its own and lower
// layers, and the layer rules still hold.
//
// Ctx() is the engine's one service slot. DOES NOT own anything: the owners
// live in app/Engine (or the test's fixture), which outlive every use.
#pragma once

struct FrameState;        // base/FrameState.h
struct ChangeMarks;       // base/ChangeMarks.h
class ComponentRegistry;  // ecs/ComponentRegistry.h
struct Scene;             // ecs/Scene.h
class InputState;         // platform/InputState.h
struct PlatformEvents;    // platform/PlatformEvents.h
struct ResourceMap;       // resources/ResourceCache.h
struct SceneEvents;       // ecs/SceneEvents.h
struct RenderEvents;      // render/RenderEvents.h
struct PhysicsEvents;     // physics/PhysicsEvents.h
struct WindowEvents;      // windows/WindowEvents.h
struct GameEvents;        // game/GameEvents.h
struct GameSlots;         // game/GameSlots.h
struct AudioState;        // audio/Audio.h
struct PhysicsState;      // physics/PhysicsState.h
struct WindowsState;      // windows/WindowsState.h
struct IntroState;        // intro/IntroState.h
struct MenuState;         // menus/MenuState.h
struct AppState;          // app/AppState.h
struct GameDisplay;       // display/GameDisplay.h
struct GpuResources;      // render/GpuResources.h
struct RenderSettings;    // render/RenderSettings.h
class GameWindowManager;  // windows/GameWindowManager.h

struct Context {
    FrameState* frame = nullptr;
    // What changed on screen since the last composed frame.
    ChangeMarks* changes = nullptr;
    ComponentRegistry* components = nullptr;
    Scene* scene = nullptr;
    InputState* input = nullptr;
    // The callbacks a layer raises towards the layers above it, assigned
    // once by the application (app/LayerWiring) when the engine is made.
    PlatformEvents* platformEvents = nullptr;
    SceneEvents* sceneEvents = nullptr;
    RenderEvents* renderEvents = nullptr;
    PhysicsEvents* physicsEvents = nullptr;
    WindowEvents* windowEvents = nullptr;
    GameEvents* gameEvents = nullptr;
    // The game's slots: the components the game reaches by role.
    GameSlots* game = nullptr;
    // Per-engine state of audio, menus, input of the windows, debug overlay.
    AudioState* audio = nullptr;
    PhysicsState* physics = nullptr;
    WindowsState* windowState = nullptr;
    IntroState* intro = nullptr;
    MenuState* menus = nullptr;
    AppState* app = nullptr;
    // The display, the window manager and the GPU's shared resources.
    // The display (main window, desktop picture) and the GPU resources it
    // holds belong to the GL context: a test binary's engines share one.
    GameDisplay* display = nullptr;
    GpuResources* gpu = nullptr;
    // The assets loaded by name: the GPU resources' table.
    ResourceMap* resources = nullptr;
    // Per engine: the render layer's choices and the game windows.
    RenderSettings* renderSettings = nullptr;
    GameWindowManager* windows = nullptr;
};

// The current context. None current is a programming error: it stops the
// program with a message instead of reading through a null pointer.
Context& Ctx();
bool HasContext();

// Makes `context` current for the scope's lifetime, then restores the one
// before (tests nest a fresh context inside the binary's).
class ContextScope {
public:
    explicit ContextScope(Context& context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    Context* previous;
};
