// What the entity layer tells the layers above it. The application assigns
// the callbacks once when the engine is made (app/LayerWiring); an empty one
// means nobody above listens.
#pragma once
#include <functional>

struct SceneEvents {
    // ClearScene has destroyed every entity: the game windows the scene made
    // go with them (the windows layer).
    std::function<void()> cleared;
};
