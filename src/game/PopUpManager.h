// The pop-up managers of the three modules. Each sits above its module's
// pop-up windows, collects them on its first update and closes them all on a
// reset. The manager started last for a module is the one in that module's
// slot, which the module reset reads; a destroyed manager leaves its slot.
#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class PopUpManager : public Component {
public:
    explicit PopUpManager(int module) : module(module) {}
    ~PopUpManager() override;

    const int module;              // 1 to 3
    std::vector<Entity*> windows;  // not owned: the window entities below the manager
    bool collected = false;
    bool read = false;             // set once the scene's values are in

    void Start() override;
    // Once, after reading: every entity below with a WindowComponent joins windows.
    void Update() override;
    // Closes every window in windows.
    void Reset() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    virtual const char* SceneName() const = 0;
};

class Module1PopupManager : public PopUpManager {
public:
    Module1PopupManager() : PopUpManager(1) {}
    const char* SceneName() const override { return "TutorialWindowResourcesComponent"; }
};

class Module2PopupManager : public PopUpManager {
public:
    Module2PopupManager() : PopUpManager(2) {}
    const char* SceneName() const override { return "Mod2WindowResourcesComponent"; }
};

class Module3PopupManager : public PopUpManager {
public:
    Module3PopupManager() : PopUpManager(3) {}
    const char* SceneName() const override { return "Mod3WindowResourcesComponent"; }
};

// The manager in module `module`'s slot (1 to 3), or null.
PopUpManager* GetPopUpManager(int module);
// Closes the pop-up windows of every manager in a slot.
void CloseAllPopUps();
