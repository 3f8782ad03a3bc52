// Scene-wide searches for entities by the components they carry: the root
// entities in order, each tree depth-first with a node before its children.
// Active or not, every entity is visited.
#pragma once
#include <vector>

#include "ecs/Component.h"
#include "ecs/Entity.h"

// The first entity of the tree under `entity` (itself included) carrying a T.
template <class T>
Entity* FindFirstEntityWithIn(Entity* entity)
{
    if (HasComponent<T>(entity))
        return entity;
    for (size_t i = 0; i < entity->children.size(); ++i)
        if (Entity* found = FindFirstEntityWithIn<T>(entity->children[i]))
            return found;
    return nullptr;
}

// Appends every entity of the tree under `entity` carrying a T.
template <class T>
void CollectEntitiesWithIn(Entity* entity, std::vector<Entity*>& out)
{
    if (HasComponent<T>(entity))
        out.push_back(entity);
    for (size_t i = 0; i < entity->children.size(); ++i)
        CollectEntitiesWithIn<T>(entity->children[i], out);
}

// The first entity of the scene carrying a T (or a class derived from T), or null.
template <class T>
Entity* FindFirstEntityWith()
{
    for (size_t i = 0; i < CurrentScene().rootEntities.size(); ++i)
        if (Entity* found = FindFirstEntityWithIn<T>(CurrentScene().rootEntities[i]))
            return found;
    return nullptr;
}

// Every entity of the scene carrying a T, in walk order.
template <class T>
std::vector<Entity*> FindAllEntitiesWith()
{
    std::vector<Entity*> found;
    for (size_t i = 0; i < CurrentScene().rootEntities.size(); ++i)
        CollectEntitiesWithIn<T>(CurrentScene().rootEntities[i], found);
    return found;
}
