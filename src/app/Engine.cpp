#include "app/Engine.h"

#include "app/ComponentTable.h"
#include "app/LayerWiring.h"

Engine::Engine() : frame(std::make_unique<FrameState>()), scene(std::make_unique<Scene>()),
      input(std::make_unique<InputState>())
{
    context.frame = frame.get();
    context.scene = scene.get();
    context.input = input.get();
    context.sceneEvents = &sceneEvents;
    context.renderEvents = &renderEvents;
    context.physicsEvents = &physicsEvents;
    context.windowEvents = &windowEvents;
    context.gameEvents = &gameEvents;
    context.game = &gameSlots;
    // Per-engine state of audio, menus, input of the windows, debug overlay.
    audio = std::make_unique<AudioState>();
    physics = std::make_unique<PhysicsState>();
    windows = std::make_unique<WindowsState>();
    intro = std::make_unique<IntroState>();
    menus = std::make_unique<MenuState>();
    app = std::make_unique<AppState>();
    context.audio = audio.get();
    context.physics = physics.get();
    context.windows = windows.get();
    context.intro = intro.get();
    context.menus = menus.get();
    context.app = app.get();
    AddGameComponents(components);
    context.components = &components;
    WireLayers(context);
}

Engine::~Engine()
{
    ContextScope own(context);
    input.reset();
    scene.reset();
    frame.reset();
    // Last: the scene's components and windows leave these on their way out.
    app.reset();
    menus.reset();
    intro.reset();
    windows.reset();
    physics.reset();
    audio.reset();
}
