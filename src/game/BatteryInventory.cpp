#include "game/BatteryInventory.h"

#include <algorithm>
#include <vector>

#include <GLFW/glfw3.h>

#include "base/Log.h"
#include "ecs/Entity.h"
#include "game/BatteryComponent.h"
#include "game/BatterySlot.h"
#include "game/BatteryWorldSpaceComponent.h"
#include "physics/Input.h"
#include "windows/WindowInput.h"

namespace {

bool places[kInventorySize] = {false, false, false, false};
std::vector<BatteryComponent*> handles;

// One warning per missing thing, again only after it was found in between.
bool slotMissingWarned = false;
bool handleMissingWarned[kInventorySize] = {false, false, false, false};

bool ValidPlace(int place) { return place >= 0 && place < kInventorySize; }

void CheckHandleNames()
{
    for (int index = 1; index <= kInventorySize; ++index) {
        const std::string name = BatteryHandleName(index);
        Entity* entity = FindEntity(name);
        const bool present = entity && GetComponent<BatteryComponent>(entity);
        if (present) {
            handleMissingWarned[index - 1] = false;
        } else if (!handleMissingWarned[index - 1]) {
            Warning("The scene has no battery handle \"" + name + "\" with a BatteryComponent.");
            handleMissingWarned[index - 1] = true;
        }
    }
}

} // namespace

bool InventoryPlaceTaken(int place) { return ValidPlace(place) && places[place]; }

void SetInventoryPlace(int place, bool taken)
{
    if (ValidPlace(place))
        places[place] = taken;
}

bool AnyInventoryPlaceTaken() { return std::any_of(std::begin(places), std::end(places), [](bool p) { return p; }); }

int FirstFreeInventoryPlace()
{
    for (int place = 0; place < kInventorySize; ++place)
        if (!places[place])
            return place;
    return -1;
}

std::string BatteryHandleName(int index)
{
    return index == 1 ? std::string("Battery") : "Battery (" + std::to_string(index - 1) + ")";
}

void RegisterBatteryHandle(BatteryComponent* handle) { handles.push_back(handle); }

void UnregisterBatteryHandle(BatteryComponent* handle)
{
    handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
}

BatteryComponent* FindBatteryHandle(int index, const BatteryComponent* except)
{
    for (BatteryComponent* handle : handles)
        if (handle != except && handle->index == index)
            return handle;
    return nullptr;
}

BatterySlot* FindBatterySlot()
{
    Entity* entity = FindEntity(kBatterySlotName);
    BatterySlot* slot = entity ? GetComponent<BatterySlot>(entity) : nullptr;
    if (slot) {
        slotMissingWarned = false;
    } else if (!slotMissingWarned) {
        Warning(std::string("The scene has no \"") + kBatterySlotName +
                "\" with a BatterySlot; batteries cannot be loaded.");
        slotMissingWarned = true;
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
    places[place] = true;
    handle->entity->SetActive(true);
    handle->inInventory = true;
    return place + 1;
}

void ResetBatteryInventory()
{
    std::fill(std::begin(places), std::end(places), false);
    for (BatteryComponent* handle : handles) {
        if (handle->index <= 0)
            continue;
        handle->CancelDrag();
        handle->inInventory = false;
        ShowBatterySprite(handle->picture, false);
        ShowBatterySprite(handle->screenSprite, false);
    }
    windowInputEnabled = true;
    CheckHandleNames();
    FindBatterySlot();
}

void LoadBatteryFromInventory()
{
    BatteryComponent* highest = nullptr;
    for (BatteryComponent* handle : handles)
        if (handle->inInventory && handle->index > 0 && (!highest || handle->index > highest->index))
            highest = handle;
    if (!highest)
        return;
    BatterySlot* slot = FindBatterySlot();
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
    if (GetKeyState(GLFW_KEY_R) == KEY_PRESSED)
        LoadBatteryFromInventory();
}
