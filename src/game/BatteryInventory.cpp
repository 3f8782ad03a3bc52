/*
 * Holds the four place flags and the registry of live handles in the game's slots, and moves
 * batteries between pick-ups, handles and the EMP slot. Place n - 1 belongs to the handle of index
 * n: a pick-up or a handle's Start takes it, a load or a handle's destruction frees it, and a
 * reset frees all of them. A missing handle or a missing slot warns once, and the warning re-arms
 * when it is found.
 */
#include "game/BatteryInventory.h"

#include <algorithm>
#include <vector>


#include "base/Log.h"
#include "ecs/Entity.h"
#include "game/BatteryComponent.h"
#include "game/BatterySlot.h"
#include "game/GameSlots.h"
#include "game/BatteryWorldSpaceComponent.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"
#include "windows/WindowsState.h"

namespace {

BatteryInventoryState& Inventory() { return Game().inventory; }

// Out-of-range places are ignored by the setter and read as free by the getter.
bool ValidPlace(int place) { return place >= 0 && place < kInventorySize; }

void CheckHandleNames()
{
    for (int index = 1; index <= kInventorySize; ++index) {
        const std::string name = BatteryHandleName(index);
        Entity* entity = FindEntity(name);
        const bool present = entity && GetComponent<BatteryComponent>(entity);
        // The flag re-arms once the handle is present, so a handle that vanishes again warns
        // again.
        bool& warned = Inventory().handleMissingWarned[index - 1];
        if (present) {
            warned = false;
        } else if (!warned) {
            Warning("The scene has no battery handle \"" + name + "\" with a BatteryComponent.");
            warned = true;
        }
    }
}

} // namespace

bool InventoryPlaceTaken(int place) { return ValidPlace(place) && Inventory().places[place]; }

void SetInventoryPlace(int place, bool taken)
{
    if (ValidPlace(place))
        Inventory().places[place] = taken;
}

bool AnyInventoryPlaceTaken()
{
    const bool* places = Inventory().places;
    return std::any_of(places, places + kInventorySize, [](bool p) { return p; });
}

int FirstFreeInventoryPlace()
{
    for (int place = 0; place < kInventorySize; ++place)
        if (!Inventory().places[place])
            return place;
    return -1;
}

std::string BatteryHandleName(int index)
{
    // Example: 1 gives "Battery", 3 gives "Battery (2)".
    return index == 1 ? std::string("Battery") : "Battery (" + std::to_string(index - 1) + ")";
}

void RegisterBatteryHandle(BatteryComponent* handle) { Inventory().handles.push_back(handle); }

void UnregisterBatteryHandle(BatteryComponent* handle)
{
    // A handle may outlive the engine it was made in.
    if (GameSlots* game = GameIfAny()) {
        std::vector<BatteryComponent*>& handles = game->inventory.handles;
        handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
    }
}

BatteryComponent* FindBatteryHandle(int index, const BatteryComponent* except)
{
    for (BatteryComponent* handle : Inventory().handles)
        if (handle != except && handle->index == index)
            return handle;
    return nullptr;
}

BatterySlot* FindBatterySlot()
{
    Entity* entity = FindEntity(kBatterySlotName);
    BatterySlot* slot = entity ? GetComponent<BatterySlot>(entity) : nullptr;
    bool& warned = Inventory().slotMissingWarned;
    if (slot) {
        warned = false;
    } else if (!warned) {
        Warning(std::string("The scene has no \"") + kBatterySlotName +
                "\" with a BatterySlot; batteries cannot be loaded.");
        warned = true;
    }
    return slot;
}

int AddBatteryToInventory()
{
    const int place = FirstFreeInventoryPlace();
    if (place < 0)
        return 0;
    BatteryComponent* handle = FindBatteryHandle(place + 1);
    if (!handle) {
        // No handle shows this place: the battery stays where it is.
        CheckHandleNames();
        return 0;
    }
    // The place is marked only once a handle exists, so a 0 return leaves both the place and the
    // pick-up as they were.
    Inventory().places[place] = true;
    handle->entity->SetActive(true);
    handle->inInventory = true;
    return place + 1;
}

void ResetBatteryInventory()
{
    std::fill(std::begin(Inventory().places), std::end(Inventory().places), false);
    for (BatteryComponent* handle : Inventory().handles) {
        // Index 0 handles never got a place, picture or sprite.
        if (handle->index <= 0)
            continue;
        handle->CancelDrag();
        handle->inInventory = false;
        ShowBatterySprite(handle->picture, false);
        ShowBatterySprite(handle->screenSprite, false);
    }
    // Input goes back to the windows even if no handle was dragging.
    Windows().windowInputEnabled = true;
    // Both lookups run only for their warnings; the slot result is dropped.
    CheckHandleNames();
    FindBatterySlot();
}

void LoadBatteryFromInventory()
{
    BatteryComponent* highest = nullptr;
    // Strict > keeps the earliest handle on a tie. Example: batteries 1 and 3 in the inventory
    // load 3 and free place 2.
    for (BatteryComponent* handle : Inventory().handles)
        if (handle->inInventory && handle->index > 0 && (!highest || handle->index > highest->index))
            highest = handle;
    if (!highest)
        return;
    BatterySlot* slot = FindBatterySlot();
    // A missing or full slot leaves the inventory untouched.
    if (!slot || slot->hasBattery)
        return;
    ShowBatterySprite(highest->picture, false);
    slot->hasBattery = true;
    // Battery n lives in place n - 1.
    SetInventoryPlace(highest->index - 1, false);
    highest->inInventory = false;
}

void UpdateBatteryKey()
{
    if (ActionPressed(GameAction::LoadBattery))
        LoadBatteryFromInventory();
}
