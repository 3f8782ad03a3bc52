/*
 * Saves and loads the lose window's four entity references, each as a raw ID and the entity it
 * resolves to.
 */
#include "game/LoseWindowComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"

namespace {

// The entity is looked up only when the ID itself reads; a missing key leaves both the ID and the
// pointer as they were.
void ReadReference(const nlohmann::json& in, const char* key, uint32_t& id, Entity*& entity)
{
    if (ReadUint(in, key, id))
        ReadEntityRef(in, key, entity);
}

} // namespace

void LoseWindowComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "LoseWindowComponent";
    out["loseCamera_ID"] = loseCameraId;
    out["restart_ID"] = restartId;
    out["quit_ID"] = quitId;
    out["menu_ID"] = menuId;
    out["enabled"] = enabled;
}

void LoseWindowComponent::from_json(const nlohmann::json& in)
{
    ReadReference(in, "loseCamera_ID", loseCameraId, loseCamera);
    ReadReference(in, "restart_ID", restartId, restart);
    ReadReference(in, "quit_ID", quitId, quit);
    ReadReference(in, "menu_ID", menuId, menu);
    ReadBool(in, "enabled", enabled);
}
