#include "ecs/Scene.h"

#include "base/Context.h"
#include "ecs/Entity.h"

Scene::Scene() = default;

Scene::~Scene()
{
    // Last to first, as ClearScene; the components leave the lists above as they go.
    while (!rootEntities.empty()) {
        Entity* root = rootEntities.back();
        rootEntities.pop_back();
        delete root;
    }
}

Scene& CurrentScene() { return *Ctx().scene; }
