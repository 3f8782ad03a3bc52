/*
 * Fires the zapper once: finds the battery slot and the active tools, and only when a ghost is
 * within red range and a battery is in does it play the laser, spend the battery, start the EMP
 * wave and stun that ghost.
 */
#include "game/Zapper.h"

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "base/Log.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "game/BatterySlot.h"
#include "game/GhostComponent.h"
#include "game/ToolsComponent.h"
#include "windows/EmpWave.h"

void FireZapper()
{
    Entity* slotEntity = FindEntity("Battery Slot");
    BatterySlot* slot = slotEntity ? GetComponent<BatterySlot>(slotEntity) : nullptr;
    if (!slot) {
        Warning("The zapper found no \"Battery Slot\" with a BatterySlot; nothing fired.");
        return;
    }
    ToolsComponent* tools = ActiveTools();
    if (!tools) {
        Warning("The zapper found no ToolsComponent; nothing fired.");
        return;
    }
    // The negated <= also treats a NaN distance as out of range.
    if (!tools->nearestGhost || !(tools->nearestDistance <= tools->redEmfRange) || !slot->hasBattery)
        return;
    // A missing voice or sound only silences the shot; it still fires.
    if (AudioComponent* voice = GetComponent<AudioComponent>(tools->entity)) {
        SoundResource* laser = nullptr;
        if (GetSound("LaserShot_04", laser) && laser) {
            voice->sound = laser;
            voice->Play();
        }
    }
    UseSlotBattery(*slot);
    StartEmpWave();
    StunGhost(tools->nearestGhost);
}
