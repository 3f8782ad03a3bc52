#include "app/Engine.h"

#include "app/ComponentTable.h"
#include "app/LayerWiring.h"

Engine::Engine() : frame(std::make_unique<FrameState>()), scene(std::make_unique<Scene>()),
      input(std::make_unique<InputState>())
{
    context.frame = frame.get();
    context.changes = &changes;
    context.scene = scene.get();
    context.input = input.get();
    context.sceneEvents = &sceneEvents;
    context.renderEvents = &renderEvents;
    context.physicsEvents = &physicsEvents;
    context.windowEvents = &windowEvents;
    context.gameEvents = &gameEvents;
    context.game = &gameSlots;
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
}
