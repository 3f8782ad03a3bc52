// The node of the game world: a name, a transform, components and children.
// Root entities live in `rootEntities` in load order; each entity owns its
// children and components and is deleted only through DestroyEntity (or
// ClearScene, which destroys every root).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "ecs/Scene.h"
#include "ecs/Transform.h"

class Component;
class CameraComponent;
class Collider;

class Entity {
public:
    uint64_t renderLayer = 1;   // a camera draws a root tree when its mask shares a bit
    uint32_t ReferenceID = 0;   // identity in the scene file
    std::string name;           // not unique; lookups take the first match
    std::vector<Component*> components; // owned, in order of addition
    Transform transform;
    Entity* parent = nullptr;
    std::vector<Entity*> children;      // owned, in scene-file order
    bool ActiveSelf = true;
    bool ParentActiveInHierarchy = true; // kept up to date by PropagateActive
    bool IsWorldSpace = true;

    Entity();
    Entity(std::string name, glm::vec3 position, float rotation, glm::vec3 scale);
    // Deletes what the entity still owns without calling any hook; DestroyEntity
    // is the way to end an entity of the scene.
    ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    bool IsActive() const { return ActiveSelf && ParentActiveInHierarchy; }
    // Tells every descendant whether all its ancestors are active.
    void PropagateActive();
    void SetActive(bool value);
    // Moves the entity between the world-space and the screen-space passes.
    void SetWorldSpace(bool value);
    // The child at `index`, or null with an error line for an index out of range.
    Entity* GetChild(int index) const;
};


// Marks what the entity's drawings appear in as changed (base/ChangeMarks):
// its root's render layers when it is drawn in world space, the screen when not.
void MarkEntityChanged(const Entity* entity);
// The same for the entity and everything under it.
void MarkSubtreeChanged(const Entity* entity);
// The world-space box of the square from -half to half in both axes under `model`.
glm::vec2 QuadAreaMin(const glm::mat4& model, float half = 0.5f);
glm::vec2 QuadAreaMax(const glm::mat4& model, float half = 0.5f);

// A new root entity with the default transform, appended to rootEntities.
Entity* CreateEntity(const std::string& name);

// OnDestroy of every component, then the children, then the components and the
// entity itself. The caller removes the entity from its parent or root list.
void DestroyEntity(Entity* entity);
// Destroys every root (last to first), empties rootEntities and the
// reference-ID registry, and raises SceneEvents::cleared (the game windows go).
void ClearScene();

// Depth-first, each node before its descendants, roots in list order; the first
// match wins. Null when no entity has the name.
Entity* FindEntity(std::string_view name);
Entity* FindEntityInChildren(std::string_view name, const Entity* entity);

// The walks over entity trees.
// Update hooks of the enabled components of active entities, children after
// their parent. Components and children appended during the walk are reached.
void UpdateEntity(Entity* entity);
// The frame's update walk: UpdateEntity for every root, including roots appended meanwhile.
void UpdateRootEntities();
// Draw hooks of every component (enabled or not) of entities whose IsWorldSpace
// equals `worldSpace`; a subtree whose root has ActiveSelf false is skipped.
void DrawEntity(Entity* entity, CameraComponent* camera, bool worldSpace);
// Reset hooks of every component of the whole tree, no flag tested.
void ResetEntity(Entity* entity);
// OnTrigger of every component of this entity (children are not visited).
void NotifyTrigger(Entity* entity, Collider* other);
