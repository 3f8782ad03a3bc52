// The walks the frame loop, the window manager and the collision pass run over
// entity trees. Sizes are read again at every step: hooks may append components
// and entities while a walk runs (removal during a walk is not supported).
#include "ecs/Component.h"
#include "ecs/Entity.h"

void UpdateEntity(Entity* entity)
{
    if (!entity->ParentActiveInHierarchy || !entity->ActiveSelf)
        return;
    for (size_t i = 0; i < entity->components.size(); ++i) {
        Component* component = entity->components[i];
        if (component && component->enabled)
            component->Update();
    }
    for (size_t i = 0; i < entity->children.size(); ++i)
        UpdateEntity(entity->children[i]);
}

void UpdateRootEntities()
{
    for (size_t i = 0; i < CurrentScene().rootEntities.size(); ++i)
        UpdateEntity(CurrentScene().rootEntities[i]);
}

void DrawEntity(Entity* entity, CameraComponent* camera, bool worldSpace)
{
    if (!entity->ActiveSelf)
        return;
    if (entity->IsWorldSpace == worldSpace) {
        for (size_t i = 0; i < entity->components.size(); ++i)
            if (Component* component = entity->components[i])
                component->Draw(camera);
    }
    for (size_t i = 0; i < entity->children.size(); ++i)
        DrawEntity(entity->children[i], camera, worldSpace);
}

void ResetEntity(Entity* entity)
{
    for (size_t i = 0; i < entity->components.size(); ++i)
        if (Component* component = entity->components[i])
            component->Reset();
    for (size_t i = 0; i < entity->children.size(); ++i)
        ResetEntity(entity->children[i]);
}

void NotifyTrigger(Entity* entity, Collider* other)
{
    for (size_t i = 0; i < entity->components.size(); ++i)
        if (Component* component = entity->components[i])
            component->OnTrigger(other);
}
