/*
 * Builds, activates, destroys and searches entities, and keeps the change marks of
 * base/ChangeMarks up to date as they change. Each change that alters what is drawn (activation,
 * moving between passes, creation, destruction, clearing the scene) calls MarkEntityChanged or
 * MarkSubtreeChanged. For world-space entities that marks the union of their components' drawn
 * areas; for screen-space ones it marks the screen. DestroyEntity runs an entity's OnDestroy hooks
 * before its children are destroyed, and deletes its components only after the whole subtree is
 * gone.
 */
#include "ecs/Entity.h"

#include "base/ChangeMarks.h"
#include "base/Context.h"
#include "base/Log.h"
#include "ecs/Component.h"
#include "ecs/EntityRegistry.h"
#include "ecs/SceneEvents.h"


Entity::Entity() : Entity("New Entity", glm::vec3(0.0f), 0.0f, glm::vec3(1.0f)) {}

// The transform points back at its entity and is recalculated once, so its matrix matches the
// given position, rotation and scale from the start.
Entity::Entity(std::string name_, glm::vec3 position, float rotation, glm::vec3 scale) : name(std::move(name_))
{
    transform.entity = this;
    transform.position = position;
    transform.rotation = rotation;
    transform.scale = scale;
    transform.RecalculateTransform();
}

Entity::~Entity()
{
    // Children go before components, and each child's destructor does the same for its own
    // subtree.
    for (Entity* child : children)
        delete child;
    for (Component* component : components)
        delete component;
}

void Entity::PropagateActive()
{
    for (Entity* child : children) {
        // IsActive already includes this entity's own ancestors, so each child learns in one step
        // whether its whole chain is active and then passes that further down.
        child->ParentActiveInHierarchy = IsActive();
        child->PropagateActive();
    }
}

void Entity::SetActive(bool value)
{
    // Only a real change marks the subtree, since children appear or vanish with it;
    // PropagateActive still runs either way.
    if (ActiveSelf != value)
        MarkSubtreeChanged(this);
    ActiveSelf = value;
    PropagateActive();
}

void Entity::SetWorldSpace(bool value)
{
    if (IsWorldSpace == value)
        return;
    // Leaves one pass and joins the other: both change.
    MarkEntityChanged(this);
    IsWorldSpace = value;
    MarkEntityChanged(this);
}

void MarkEntityChanged(const Entity* entity)
{
    if (!entity)
        return;
    if (!entity->IsWorldSpace) {
        MarkScreenChanged();
        return;
    }
    // low starts at +kEverywhere and high at its negative, so the first drawn area replaces both.
    // Areas (0,0)-(2,1) and (-1,3)-(1,4) give the box (-1,0)-(2,4).
    glm::vec2 low(ChangeMarks::kEverywhere), high(-ChangeMarks::kEverywhere);
    bool draws = false;
    for (const Component* component : entity->components) {
        glm::vec2 a, b;
        if (component && component->DrawnArea(a, b)) {
            low = glm::min(low, a);
            high = glm::max(high, b);
            draws = true;
        }
    }
    // An entity whose components report no area marks nothing.
    if (!draws)
        return;
    // The area is marked in the render layers of the tree's root, because that is the renderLayer
    // a camera tests.
    const Entity* root = entity;
    while (root->parent)
        root = root->parent;
    MarkAreaChanged(root->renderLayer, low, high);
}

void MarkSubtreeChanged(const Entity* entity)
{
    if (!entity)
        return;
    MarkEntityChanged(entity);
    for (const Entity* child : entity->children)
        MarkSubtreeChanged(child);
}

glm::vec2 QuadAreaMin(const glm::mat4& model, float half)
{
    glm::vec2 low(ChangeMarks::kEverywhere);
    // The four corners (±half, ±half) are transformed and the smallest x and y are kept; a pure
    // translation by (3,4) with half 0.5 gives (2.5,3.5).
    for (float x : {-half, half})
        for (float y : {-half, half})
            low = glm::min(low, glm::vec2(model * glm::vec4(x, y, 0.0f, 1.0f)));
    return low;
}

glm::vec2 QuadAreaMax(const glm::mat4& model, float half)
{
    // Same corners, largest coordinates: the same translation gives (3.5,4.5).
    glm::vec2 high(-ChangeMarks::kEverywhere);
    for (float x : {-half, half})
        for (float y : {-half, half})
            high = glm::max(high, glm::vec2(model * glm::vec4(x, y, 0.0f, 1.0f)));
    return high;
}

Entity* Entity::GetChild(int index) const
{
    const size_t count = children.size();
    // Negative indexes are tested before the cast to size_t, so they cannot wrap into the unsigned
    // comparison.
    if (index < 0 || static_cast<size_t>(index) >= count) {
        Error(name + ": could not get child at index: " + std::to_string(index) +
              ". The index is out of the bounds [0, " + std::to_string(count) + ") of the children vector.");
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

Entity* CreateEntity(const std::string& name)
{
    Entity* entity = new Entity(name, glm::vec3(0.0f), 0.0f, glm::vec3(1.0f));
    CurrentScene().rootEntities.push_back(entity);
    MarkEntityChanged(entity);
    return entity;
}

void DestroyEntity(Entity* entity)
{
    if (!entity)
        return;
    // Marked first, while the components that report the drawn area still exist.
    MarkEntityChanged(entity);
    // Indexes, not iterators: an OnDestroy hook may remove a component of its
    // own entity (it leaves the slot null or shortens the list).
    for (size_t i = 0; i < entity->components.size(); ++i)
        if (Component* component = entity->components[i])
            component->OnDestroy();
    // Children are destroyed only after this entity's hooks have run, so an OnDestroy hook can
    // still reach its children.
    for (Entity* child : entity->children)
        DestroyEntity(child);
    entity->children.clear();
    // By now every OnDestroy in this subtree has run, so no hook sees a component that is already
    // deleted.
    for (Component* component : entity->components)
        delete component;
    entity->components.clear();
    // No registry entry may outlive its entity.
    auto it = CurrentScene().entityRegistry.find(entity->ReferenceID);
    // The entry is erased only while it still names this entity; a later entity registered under
    // the same ID keeps its entry.
    if (it != CurrentScene().entityRegistry.end() && it->second == entity)
        CurrentScene().entityRegistry.erase(it);
    delete entity;
}

void ClearScene()
{
    MarkAllChanged();
    // Roots go from last to first, and each slot is nulled before it is destroyed, so FindEntity
    // called from a hook skips that root.
    for (size_t i = CurrentScene().rootEntities.size(); i-- > 0;) {
        Entity* root = CurrentScene().rootEntities[i];
        CurrentScene().rootEntities[i] = nullptr;
        DestroyEntity(root);
    }
    CurrentScene().rootEntities.clear();
    // The cleared event fires once every entity is gone, before the registry is emptied.
    if (const SceneEvents* events = Ctx().sceneEvents; events && events->cleared)
        events->cleared();
    // IDs the reloaded file no longer holds would otherwise keep null entries
    // (from lookups of unknown IDs) across reloads.
    CurrentScene().entityRegistry.clear();
}

Entity* FindEntityInChildren(std::string_view name, const Entity* entity)
{
    // Each child is compared before its own children are searched, which gives the depth-first
    // order FindEntity relies on.
    for (Entity* child : entity->children) {
        if (child->name == name)
            return child;
        if (Entity* found = FindEntityInChildren(name, child))
            return found;
    }
    return nullptr;
}

Entity* FindEntity(std::string_view name)
{
    for (Entity* root : CurrentScene().rootEntities) {
        // Slots are null while ClearScene runs, when OnDestroy hooks may search.
        if (!root)
            continue;
        if (root->name == name)
            return root;
        if (Entity* found = FindEntityInChildren(name, root))
            return found;
    }
    return nullptr;
}
