// The three modules of the level. A module manager sits on its module's root
// entity; its Reset enters the module: the root back at the origin, the player
// on the spawn point, every pop-up closed and the tool windows the module
// allows opened. The manager started last for a module holds that module's
// slot (read by the Start button and the keys 1 to 3); a destroyed manager
// leaves its slot.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

inline constexpr const char* kEmfWindow = "EMFWindow";
inline constexpr const char* kEmpWindow = "EMPWindow";
inline constexpr const char* kInventoryWindow = "InventoryWindow";

class ModuleManagerComponent : public Component {
public:
    explicit ModuleManagerComponent(int module) : module(module) {}
    ~ModuleManagerComponent() override;

    const int module;                      // 1 to 3
    Entity* playerSpawnPosition = nullptr; // "playerSpawnPositionReferenceID"

    void Start() override;
    // The module reset.
    void Reset() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    virtual const char* ClassName() const = 0;
};

class Module1ManagerComponent : public ModuleManagerComponent {
public:
    Module1ManagerComponent() : ModuleManagerComponent(1) {}
    const char* ClassName() const override { return "Module1ManagerComponent"; }
};

class Module2ManagerComponent : public ModuleManagerComponent {
public:
    Module2ManagerComponent() : ModuleManagerComponent(2) {}
    const char* ClassName() const override { return "Module2ManagerComponent"; }
};

class Module3ManagerComponent : public ModuleManagerComponent {
public:
    Module3ManagerComponent() : ModuleManagerComponent(3) {}
    const char* ClassName() const override { return "Module3ManagerComponent"; }
};

// The manager in module `module`'s slot (1 to 3), or null.
ModuleManagerComponent* GetModuleManager(int module);

// The tool windows a module opens: module 1 none, module 2 the detector,
// module 3 the detector, the EMP unit and the inventory.
void SetToolWindowsFor(int module);

// Jumps to a module from anywhere: that module's root active, the others'
// inactive, the whole module reset, the player's hits forgotten and the
// screen crack healed. Nothing happens when no manager holds the slot.
void EnterModule(int module);
// The player's hits and the screen crack back to none (the controller's
// ResetHits; without a player only the crack heals).
void ClearPlayerHits();
