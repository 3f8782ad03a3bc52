#include "app/Engine.h"

#include "app/ComponentTable.h"

Engine::Engine()
{
    context.frame = &frame;
    AddGameComponents(components);
    context.components = &components;
}

Engine::~Engine() = default;
