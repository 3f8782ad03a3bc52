#include "app/Engine.h"

Engine::Engine() : frame(std::make_unique<FrameState>()), scene(std::make_unique<Scene>())
{
    context.frame = frame.get();
    context.scene = scene.get();
}

Engine::~Engine()
{
    ContextScope own(context);
    scene.reset();
    frame.reset();
}
