#include "app/Engine.h"

#include "app/LayerWiring.h"

Engine::Engine()
{
    context.frame = &frame;
    context.scene = &sceneEvents;
    context.render = &renderEvents;
    context.physics = &physicsEvents;
    context.windows = &windowEvents;
    context.gameEvents = &gameEvents;
    context.game = &gameSlots;
    WireLayers(context);
}

Engine::~Engine() = default;
