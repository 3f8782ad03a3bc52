// Reference IDs of the scene file → entities, so components can name other
// entities wherever they stand in the file.
#pragma once
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Scene.h"

class Entity;

// Filled by the first pass of scene loading (a later entity with the same ID
// replaces the entry). Entries of destroyed entities are removed; ClearScene
// empties it.
// (The map itself is the scene's: CurrentScene().entityRegistry.)

// The entity registered under `id`; for an unknown ID a null entry is inserted
// and null returned.
Entity* FindEntityById(uint32_t id);

// If `object` has `key`: reads it as an ID (ReadUint) and, when the registry
// has the ID, sets `destination` to its entity. Otherwise `destination` keeps
// its value. Returns whether `destination` was set. An ID that names no entity
// is reported with one warning naming the key (and the entity being read).
// ID 0 is no entity (what writers write for none, and the ID of entities
// made by code): `destination` keeps its value, without a warning.
bool ReadEntityRef(const nlohmann::json& object, std::string_view key, Entity*& destination);
// The warning of ReadEntityRef, for readers that look an ID up themselves.
void ReportMissingReference(std::string_view key, uint32_t id);
// The ID a writer writes for a reference: the entity's, 0 for none.
uint32_t ReferenceIdOf(const Entity* entity);
