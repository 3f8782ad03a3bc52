/*
 * Switches between the level's three modules. EnterModule deactivates every other registered
 * manager's root, activates and resets the target's root, then clears the player's hits. A
 * manager's own Reset moves its root to the origin and the player to the spawn point, closes
 * pop-ups, opens the module's tool windows, resets the battery inventory and reports the module
 * through gameEvents. Managers with a valid module take its slot on Start and leave it on
 * destruction.
 */
#include "game/ModuleManagerComponent.h"

#include <nlohmann/json.hpp>

#include "base/Context.h"
#include "base/Log.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "game/BatteryInventory.h"
#include "game/CharacterControllerComponent.h"
#include "game/GameEvents.h"
#include "game/GameSlots.h"
#include "game/Player.h"
#include "game/PlayerView.h"
#include "game/PopUpManager.h"
#include "game/ScreenCrack.h"
#include "render/VoronoiCrackPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

bool ValidModule(int module) { return module >= 1 && module <= 3; }

void SetWindowOpen(const char* name, bool open)
{
    if (GameWindow* window = GameWindowManager::Get().FindWindow(name))
        window->isOpen = open;
}

} // namespace

ModuleManagerComponent* GetModuleManager(int module)
{
    return ValidModule(module) ? Game().moduleManagers[module - 1] : nullptr;
}

void SetToolWindowsFor(int module)
{
    // Module 2, for example, opens the EMF window and closes the EMP and inventory windows; a
    // window that is not found is skipped.
    SetWindowOpen(kEmfWindow, module >= 2);
    SetWindowOpen(kEmpWindow, module >= 3);
    SetWindowOpen(kInventoryWindow, module >= 3);
}

void ClearPlayerHits()
{
    // Without a controller, the crack is set directly to the progress for zero hits.
    if (CharacterControllerComponent* controller = FindPlayerController())
        controller->ResetHits();
    else if (VoronoiCrackPost* crack = MainCrackEffect())
        crack->SetCrackProgress(CrackProgressFor(0));
}

void EnterModule(int module)
{
    ModuleManagerComponent* target = GetModuleManager(module);
    if (!target)
        return;
    for (int other = 1; other <= 3; ++other) {
        ModuleManagerComponent* manager = GetModuleManager(other);
        if (manager && manager != target)
            manager->entity->SetActive(false);
    }
    target->entity->SetActive(true);
    ResetEntity(target->entity);
    ClearPlayerHits();
}

ModuleManagerComponent::~ModuleManagerComponent()
{
    // An out-of-range module never took a slot, so it is not used as an index.
    if (GameSlots* game = GameIfAny(); game && ValidModule(module))
        LeaveSlot(game->moduleManagers[module - 1], this);
}

void ModuleManagerComponent::Start()
{
    if (ValidModule(module))
        Game().moduleManagers[module - 1] = this;
}

void ModuleManagerComponent::Reset()
{
    entity->transform.SetWorldPosition(glm::vec3(0.0f));
    Entity* player = FindPlayer();
    if (player && playerSpawnPosition) {
        player->transform.SetWorldPosition(playerSpawnPosition->transform.WorldPosition());
        // Restarts and jumps too: the game window comes back over him.
        GlideGameWindowToPlayer(player);
    }
    CloseAllPopUps();
    SetToolWindowsFor(module);
    ResetBatteryInventory();
    // With no listener, or no gameEvents at all, the report is skipped.
    if (const GameEvents* events = Ctx().gameEvents; events && events->moduleEntered)
        events->moduleEntered(module);
}

void ModuleManagerComponent::to_json(nlohmann::json& out) const
{
    // ClassName keeps each module's subclass name in the saved component.
    out["componentName"] = ClassName();
    out["enabled"] = enabled;
    out["playerSpawnPositionReferenceID"] = ReferenceIdOf(playerSpawnPosition);
}

void ModuleManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "playerSpawnPositionReferenceID", playerSpawnPosition);
}
