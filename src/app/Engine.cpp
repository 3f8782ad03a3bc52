#include "app/Engine.h"

Engine::Engine() : frame(std::make_unique<FrameState>()), scene(std::make_unique<Scene>()),
      input(std::make_unique<InputState>())
{
    context.frame = frame.get();
    context.scene = scene.get();
    context.input = input.get();
}

Engine::~Engine()
{
    ContextScope own(context);
    input.reset();
    scene.reset();
    frame.reset();
}
