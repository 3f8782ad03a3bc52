// The battery inventory: four places, each empty or holding a battery, shown
// by the four battery handles in "InventoryWindow"; and the ways batteries
// move: a pick-up fills the first free place, the R key loads the highest
// numbered battery into the EMP window's slot, a module reset empties it.
// Places are numbered 0 to 3, battery indexes 1 to 4 (place = index - 1).
#pragma once
#include <string>
#include <vector>

class BatteryComponent;
class BatterySlot;

inline constexpr int kInventorySize = 4;
inline constexpr const char* kBatterySlotName = "Battery Slot";
inline constexpr const char* kBatteryTexture = "Battery_Sprite.png";

// The inventory's state, held by the game's slots (GameSlots::inventory).
struct BatteryInventoryState {
    bool places[kInventorySize] = {false, false, false, false};
    // Every battery handle while it exists, in creation order.
    std::vector<BatteryComponent*> handles;
    // One warning per missing thing, again only after it was found in between.
    bool slotMissingWarned = false;
    bool handleMissingWarned[kInventorySize] = {false, false, false, false};
};

// Place `place` (0 to 3) holds a battery; false out of range.
bool InventoryPlaceTaken(int place);
void SetInventoryPlace(int place, bool taken);
bool AnyInventoryPlaceTaken();
// The first free place, or -1.
int FirstFreeInventoryPlace();

// "Battery" for 1, "Battery (n - 1)" for n = 2 to 4: the handle names the scene gives.
std::string BatteryHandleName(int index);

// Handles register themselves while they exist (creation order).
void RegisterBatteryHandle(BatteryComponent* handle);
void UnregisterBatteryHandle(BatteryComponent* handle);
// The first handle other than `except` whose index is `index`, or null.
BatteryComponent* FindBatteryHandle(int index, const BatteryComponent* except = nullptr);

// The BatterySlot of the entity "Battery Slot"; null with one warning (until
// one is found again) when the scene has none.
BatterySlot* FindBatterySlot();

// A pick-up: the first free place is filled and its handle shown. Returns the
// battery index (1 to 4), or 0 when the inventory is full or that place has
// no handle (then nothing changes).
int AddBatteryToInventory();
// Every place empty, every battery picture hidden, a drag in progress dropped.
// Warns once for each handle name and for "Battery Slot" missing from the scene.
void ResetBatteryInventory();
// R: the highest-numbered battery in the inventory goes into the slot, if the
// slot is empty. Nothing happens with an empty inventory or a full slot.
void LoadBatteryFromInventory();
// The frame loop's battery key: R pressed this frame loads a battery.
void UpdateBatteryKey();
