#include "game/PopUpManager.h"

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "windows/GameWindow.h"
#include "windows/WindowComponent.h"

namespace {

PopUpManager* slots[3] = {nullptr, nullptr, nullptr};

bool ValidModule(int module) { return module >= 1 && module <= 3; }

} // namespace

PopUpManager* GetPopUpManager(int module) { return ValidModule(module) ? slots[module - 1] : nullptr; }

void CloseAllPopUps()
{
    for (PopUpManager* manager : slots)
        if (manager)
            manager->Reset();
}

PopUpManager::~PopUpManager()
{
    if (ValidModule(module) && slots[module - 1] == this)
        slots[module - 1] = nullptr;
}

void PopUpManager::Start()
{
    if (ValidModule(module))
        slots[module - 1] = this;
}

void PopUpManager::Update()
{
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
        WindowComponent* window = GetComponent<WindowComponent>(windowEntity);
        if (window && window->window)
            window->window->isOpen = false;
    }
}

void PopUpManager::to_json(nlohmann::json& out) const
{
    out["componentName"] = SceneName();
    out["enabled"] = enabled;
}

void PopUpManager::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    read = true;
}
