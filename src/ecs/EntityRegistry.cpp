/*
 * Looks up, reports and reads reference IDs in the current scene's entityRegistry, which the first
 * pass of scene loading fills.
 */
#include "ecs/EntityRegistry.h"

#include "base/Log.h"
#include "ecs/Entity.h"
#include "ecs/JsonReaders.h"
#include "ecs/SceneLoader.h"

Entity* FindEntityById(uint32_t id)
{
    // operator[] inserts the null entry for an unknown ID.
    return CurrentScene().entityRegistry[id];
}

uint32_t ReferenceIdOf(const Entity* entity) { return entity ? entity->ReferenceID : 0u; }

void ReportMissingReference(std::string_view key, uint32_t id)
{
    // With no entity being read, the warning starts at the key.
    const Entity* reader = EntityBeingRead();
    Warning((reader ? "Entity \"" + reader->name + "\": " : std::string()) + "\"" + std::string(key) +
            "\" names ReferenceID " + std::to_string(id) + ", which no entity has.");
}

bool ReadEntityRef(const nlohmann::json& object, std::string_view key, Entity*& destination)
{
    uint32_t id = 0;
    if (!ReadUint(object, key, id) || id == 0)
        return false;
    auto it = CurrentScene().entityRegistry.find(id);
    if (it == CurrentScene().entityRegistry.end() || !it->second) {
        // A button wired to nobody would otherwise stay dead without a word.
        ReportMissingReference(key, id);
        // An ID whose entry is null (left by a FindEntityById lookup) still sets destination to
        // null and returns true after the warning; only an ID that is absent returns false.
        if (it == CurrentScene().entityRegistry.end())
            return false;
    }
    destination = it->second;
    return true;
}
