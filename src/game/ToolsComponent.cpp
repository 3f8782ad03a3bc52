#include "game/ToolsComponent.h"

#include <cfloat>
#include <cmath>

#include <nlohmann/json.hpp>

#include "ecs/ComponentRegistry.h"
#include "ecs/EntitySearch.h"
#include "ecs/JsonReaders.h"
#include "game/GhostComponent.h"

static const bool registered =
    RegisterComponent<ToolsComponent>("ToolsComponent", "ToolsComponent", ComponentPass::First);

namespace {
ToolsComponent* activeTools = nullptr;
}

ToolsComponent* ActiveTools() { return activeTools; }

ToolsComponent::~ToolsComponent()
{
    if (activeTools == this)
        activeTools = nullptr;
}

void ToolsComponent::OnDestroy()
{
    // Ghosts read the ranges through the slot; a reload must not leave it dangling.
    if (activeTools == this)
        activeTools = nullptr;
}

void ToolsComponent::Start() { activeTools = this; }

void ToolsComponent::Update() { FindNearestGhost(); }

void ToolsComponent::FindNearestGhost()
{
    const glm::vec3 here = entity->transform.WorldPosition();
    float best = FLT_MAX;
    nearestDistance = FLT_MAX;
    nearestGhost = nullptr;
    for (Entity* found : FindAllEntitiesWith<GhostComponent>()) {
        if (!found->IsActive())
            continue;
        const glm::vec3 there = found->transform.WorldPosition();
        const float dx = there.x - here.x, dy = there.y - here.y;
        const float squared = dx * dx + dy * dy;
        if (squared <= best) {
            best = squared;
            nearestGhost = GetComponent<GhostComponent>(found);
            nearestDistance = std::sqrt(squared);
        }
    }
}

void ToolsComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "ToolsComponent";
    out["enabled"] = enabled;
    out["redEmfRange"] = redEmfRange;
    out["yellowEmfRange"] = yellowEmfRange;
    out["redEmfSound"] = redEmfSound;
    out["yellowEmfSound"] = yellowEmfSound;
    out["zapperButtonSound"] = zapperButtonSound;
}

void ToolsComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadFloat(in, "redEmfRange", redEmfRange);
    ReadFloat(in, "yellowEmfRange", yellowEmfRange);
    ReadString(in, "redEmfSound", redEmfSound);
    ReadString(in, "yellowEmfSound", yellowEmfSound);
    ReadString(in, "zapperButtonSound", zapperButtonSound);
}
