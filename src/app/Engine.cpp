#include "app/Engine.h"

Engine::Engine()
{
    context.frame = &frame;
}

Engine::~Engine() = default;
