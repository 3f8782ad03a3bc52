#include "app/Engine.h"

Engine::Engine()
{
    context.frame = &frame;
    context.input = &input;
}

Engine::~Engine() = default;
