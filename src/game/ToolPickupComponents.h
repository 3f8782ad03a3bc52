// The tool pick-ups in the level: walking onto one opens its tool windows
// where the scene places them (the desktop's layout keeps them clear of the
// game window), takes the pick-up away for the rest of the run and plays the
// jingle. The windows are found by name, so menus bringing windows to the
// front cannot send a pick-up to the wrong one.
#pragma once
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class ToolPickupComponent : public Component {
public:
    void OnTrigger(Collider* other) override;
    void from_json(const nlohmann::json& in) override;

protected:
    virtual std::vector<const char*> WindowNames() const = 0;
};

// Opens "EMFWindow".
class EMFPickupComponent : public ToolPickupComponent {
public:
    void to_json(nlohmann::json& out) const override;

protected:
    std::vector<const char*> WindowNames() const override { return {"EMFWindow"}; }
};

// Opens "EMPWindow", and with it "InventoryWindow": the batteries the
// zapper spends must be seen where they wait.
class GZapperPickupComponent : public ToolPickupComponent {
public:
    void to_json(nlohmann::json& out) const override;

protected:
    std::vector<const char*> WindowNames() const override { return {"EMPWindow", "InventoryWindow"}; }
};
