// The game's slots: the components the rest of the game reaches by their
// role (the last one started wins) and the game's state that belongs to no
// component. Owned by the engine (app/Engine), reached as Game(); each test
// gets a fresh one.
//
// A component that takes a slot on Start leaves it in its destructor if it is
// still the one there, so a reload (ReloadScene) leaves no dangling pointer.
#pragma once
#include <array>

#include "game/BatteryInventory.h"

class CharacterControllerComponent;
class EMFCameraComponent;
class EMPButtonComponent;
class ModuleManagerComponent;
class PopUpManager;
class ToolsComponent;

struct GameSlots {
    // The player's controller; ghosts read the player's place through it.
    CharacterControllerComponent* playerController = nullptr;
    // The detector: its ranges and the nearest ghost.
    ToolsComponent* tools = nullptr;
    // The EMF lamps the radar beeps by.
    EMFCameraComponent* emfCamera = nullptr;
    EMPButtonComponent* empButton = nullptr;
    // Module n's managers sit at [n - 1].
    std::array<ModuleManagerComponent*, 3> moduleManagers{};
    std::array<PopUpManager*, 3> popUpManagers{};
    BatteryInventoryState inventory;
    // While false the player's box collider is off and he walks through walls
    // (the C debug key); a controller's Start sets it true again.
    bool playerCollisionEnabled = true;
};

// The current engine's game slots.
GameSlots& Game();
// The same, or null when no engine is current: for destructors, which may run
// when their engine has gone.
GameSlots* GameIfAny();

// Empties `slot` if `self` still holds it.
template <class T>
void LeaveSlot(T*& slot, const T* self)
{
    if (slot == self)
        slot = nullptr;
}
