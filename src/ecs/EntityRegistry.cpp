#include "ecs/EntityRegistry.h"

#include "ecs/JsonReaders.h"

std::unordered_map<uint32_t, Entity*> entityRegistry;

Entity* FindEntityById(uint32_t id)
{
    // operator[] inserts the null entry for an unknown ID.
    return entityRegistry[id];
}

bool ReadEntityRef(const nlohmann::json& object, std::string_view key, Entity*& destination)
{
    uint32_t id = 0;
    if (!ReadUint(object, key, id))
        return false;
    auto it = entityRegistry.find(id);
    if (it == entityRegistry.end())
        return false;
    destination = it->second;
    return true;
}
