/*
 * Keeps one pop-up manager per module in a game-wide slot array indexed by module minus one, and
 * closes their windows. Start claims the slot and the destructor leaves it. Update gathers window
 * entities once after from_json has run, and Reset closes them. CloseAllPopUps resets every
 * manager that holds a slot.
 */
#include "game/PopUpManager.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "game/GameSlots.h"
#include "windows/GameWindow.h"
#include "windows/WindowComponent.h"

namespace {

// Any module outside 1 to 3 is rejected, so the index module - 1 stays within three slots.
bool ValidModule(int module) { return module >= 1 && module <= 3; }

} // namespace

PopUpManager* GetPopUpManager(int module) { return ValidModule(module) ? Game().popUpManagers[module - 1] : nullptr; }

void CloseAllPopUps()
{
    // Empty slots are skipped.
    for (PopUpManager* manager : Game().popUpManagers)
        if (manager)
            manager->Reset();
}

PopUpManager::~PopUpManager()
{
    if (GameSlots* game = GameIfAny(); game && ValidModule(module))
        LeaveSlot(game->popUpManagers[module - 1], this);
}

void PopUpManager::Start()
{
    if (ValidModule(module))
        Game().popUpManagers[module - 1] = this;
}

void PopUpManager::Update()
{
    // This waits for from_json and then runs once, so windows added later are never collected.
    if (!read || collected)
        return;
    // Into this manager's own list, whichever manager holds the slot now.
    for (WindowComponent* window : GetWindowComponentsInChildren(entity))
        windows.push_back(window->entity);
    collected = true;
}

void PopUpManager::Reset()
{
    for (Entity* windowEntity : windows) {
        // Entities are stored and looked up on each reset, so one that no longer has a
        // WindowComponent is skipped.
        WindowComponent* window = GetComponent<WindowComponent>(windowEntity);
        if (window && window->window)
            window->window->isOpen = false;
    }
}

void PopUpManager::to_json(nlohmann::json& out) const
{
    // SceneName gives each module's subclass its own written component name.
    out["componentName"] = SceneName();
    out["enabled"] = enabled;
}

void PopUpManager::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    read = true;
}
