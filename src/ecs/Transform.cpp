#include "ecs/Transform.h"

#include <cmath>

#include "base/Context.h"
#include "ecs/Entity.h"
#include "ecs/Scene.h"

namespace {

// T × R × S written out: the same matrix glm::translate/rotate/scale build,
// without three 4×4 products per entity.
glm::mat4 LocalMatrix(const Transform& t)
{
    const float c = std::cos(t.rotation);
    const float s = std::sin(t.rotation);
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(c * t.scale.x, s * t.scale.x, 0.0f, 0.0f);
    m[1] = glm::vec4(-s * t.scale.y, c * t.scale.y, 0.0f, 0.0f);
    m[2] = glm::vec4(0.0f, 0.0f, t.scale.z, 0.0f);
    m[3] = glm::vec4(t.position, 1.0f);
    return m;
}

} // namespace

uint64_t TransformChangeCount() { return HasContext() ? CurrentScene().transformChanges : 0; }

void Transform::RecalculateTransform()
{
    if (HasContext())
        ++CurrentScene().transformChanges;
    const glm::mat4 local = LocalMatrix(*this);
    Entity* parent = entity ? entity->parent : nullptr;
    const glm::mat4 moved = parent ? parent->transform.model * local : local;
    // Many updates place an entity where it already is: only a move is a
    // change, and it changes both where the entity was and where it is.
    const bool changed = entity && moved != model;
    if (changed)
        MarkEntityChanged(entity);
    model = moved;
    if (!entity)
        return;
    if (changed)
        MarkEntityChanged(entity);
    for (Entity* child : entity->children)
        child->transform.RecalculateTransform();
}

void Transform::SetWorldPosition(const glm::vec3& point)
{
    Entity* parent = entity ? entity->parent : nullptr;
    if (parent)
        position = glm::vec3(glm::inverse(parent->transform.model) * glm::vec4(point, 1.0f));
    else
        position = point;
    RecalculateTransform();
}
