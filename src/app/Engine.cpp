#include "app/Engine.h"

#include "app/ComponentTable.h"
#include "app/LayerWiring.h"

namespace {

// Ends an owner and takes it out of the context in one step.
template <class Owner>
void EndOwner(std::unique_ptr<Owner>& owner, Owner*& slot)
{
    owner.reset();
    slot = nullptr;
}

} // namespace

Engine::Engine() : Engine(std::make_shared<GameDisplay>()) {}

Engine::Engine(Engine& shared) : Engine(shared.display) {}

Engine::Engine(std::shared_ptr<GameDisplay> sharedDisplay)
    : frame(std::make_unique<FrameState>()), scene(std::make_unique<Scene>()), input(std::make_unique<InputState>()),
      display(std::move(sharedDisplay)), windows(std::make_unique<GameWindowManager>())
{
    context.frame = frame.get();
    context.changes = &changes;
    context.scene = scene.get();
    context.input = input.get();
    context.platformEvents = &platformEvents;
    context.sceneEvents = &sceneEvents;
    context.renderEvents = &renderEvents;
    context.physicsEvents = &physicsEvents;
    context.windowEvents = &windowEvents;
    context.gameEvents = &gameEvents;
    context.game = &gameSlots;
    // Per-engine state of audio, menus, input of the windows, debug overlay.
    audio = std::make_unique<AudioState>();
    physics = std::make_unique<PhysicsState>();
    windowState = std::make_unique<WindowsState>();
    intro = std::make_unique<IntroState>();
    menus = std::make_unique<MenuState>();
    app = std::make_unique<AppState>();
    context.audio = audio.get();
    context.physics = physics.get();
    context.windowState = windowState.get();
    context.intro = intro.get();
    context.menus = menus.get();
    context.app = app.get();
    context.display = display.get();
    context.gpu = &display->gpu;
    context.resources = &display->gpu.resources;
    context.renderSettings = &renderSettings;
    context.windows = windows.get();
    AddGameComponents(components);
    context.components = &components;
    WireLayers(context);
}

Engine::~Engine()
{
    ContextScope own(context);
    input.reset();
    scene.reset();
    // After the scene, whose components name its windows; before the
    // display, with whose GL context and programs they were drawn.
    windows.reset();
    frame.reset();
    // Last: the scene's components and windows leave these on their way out.
    // Each leaves the context as it goes: what ends later (the display's
    // effects) finds it gone instead of freed.
    EndOwner(app, context.app);
    EndOwner(menus, context.menus);
    EndOwner(intro, context.intro);
    EndOwner(windowState, context.windowState);
    EndOwner(physics, context.physics);
    EndOwner(audio, context.audio);
    // The last engine sharing the display ends it while its context is current.
    display.reset();
}
