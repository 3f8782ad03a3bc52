/*
 * Implements the test component classes. RecorderComponent's hooks and LateComponent's Start and
 * from_json append "<hook>:<entity name>" to the shared `events` vector, which the fixtures clear,
 * so tests can read the order in which the engine called them. RecorderComponent also counts its
 * own hooks. AddTestComponents maps scene names to classes and picks each class's load pass.
 * ButtonLikeComponent and SpawnerComponent add components to their own entity from inside a hook.
 */
#include "TestComponents.h"

#include <algorithm>

#include "ecs/ComponentRegistry.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"

std::vector<std::string> events;

void AddTestComponents(ComponentRegistry& registry)
{
    // TestRecorder, TestDerivedRecorder and TestValues are pass 1, created and started in the
    // first walk; TestLate and TestLink are pass 2, added during the second walk just before their
    // data.
    registry.Add<RecorderComponent>("TestRecorder", ComponentPass::First);
    registry.Add<DerivedRecorderComponent>("TestDerivedRecorder", ComponentPass::First);
    registry.Add<LateComponent>("TestLate", ComponentPass::Second);
    registry.Add<LinkComponent>("TestLink", ComponentPass::Second);
    registry.Add<ValuesComponent>("TestValues", ComponentPass::First);
}

// The hooks read entity->name, so `entity` must be set before any hook runs.
void RecorderComponent::Start() { events.push_back("Start:" + entity->name); }
void RecorderComponent::Update()
{
    ++updates;
    events.push_back("Update:" + entity->name);
}
void RecorderComponent::Draw(CameraComponent*)
{
    ++draws;
    events.push_back("Draw:" + entity->name);
}
void RecorderComponent::Reset()
{
    ++resets;
    events.push_back("Reset:" + entity->name);
}
void RecorderComponent::OnDestroy() { events.push_back("OnDestroy:" + entity->name); }
void RecorderComponent::OnTrigger(Collider*)
{
    ++triggers;
    events.push_back("OnTrigger:" + entity->name);
}
void RecorderComponent::from_json(const nlohmann::json& in)
{
    // A missing key leaves enabled or value as it was.
    ReadBool(in, "enabled", enabled);
    ReadString(in, "value", value);
    events.push_back("from_json:" + entity->name);
}
// Logs with the entity's name, so the entity must still be alive when its components are deleted.
RecorderComponent::~RecorderComponent() { events.push_back("delete:" + entity->name); }

void LateComponent::Start()
{
    // Appends " (probe missing)" only when a probe name is set and FindEntity finds no entity by
    // that name. An empty probe always logs the plain line.
    events.push_back("Start:" + entity->name + (probeName.empty() || FindEntity(probeName) ? "" : " (probe missing)"));
}
void LateComponent::from_json(const nlohmann::json& in)
{
    ReadString(in, "value", value);
    events.push_back("from_json:" + entity->name);
}

// Reads only "targetID"; an ID of 0 or an absent key leaves `target` unchanged.
void LinkComponent::from_json(const nlohmann::json& in) { ReadEntityRef(in, "targetID", target); }

// Calls each reader once, so a member still at its header default shows that its key was absent.
void ValuesComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadBool(in, "flag", flag);
    ReadString(in, "text", text);
    ReadUint(in, "number", number);
    ReadFloat(in, "real", real);
    ReadVec2(in, "v2", v2);
    ReadVec3(in, "v3", v3);
    ReadVec4(in, "v4", v4);
}

void ButtonLikeComponent::OnAdd()
{
    // Records whether this component was already in its entity's list when OnAdd ran.
    appendedWhenAdded =
        std::find(entity->components.begin(), entity->components.end(), this) != entity->components.end();
    // Each required component is added only if missing, so an entity that already has one keeps it
    // and gets no second copy.
    if (!HasComponent<SpriteLikeComponent>(entity))
        AddComponent<SpriteLikeComponent>(entity);
    if (!HasComponent<AudioLikeComponent>(entity))
        AddComponent<AudioLikeComponent>(entity);
}

void SpawnerComponent::Update()
{
    // The check makes the add happen once: later Updates find the RecorderComponent and add
    // nothing.
    if (!HasComponent<RecorderComponent>(entity))
        AddComponent<RecorderComponent>(entity);
}
