// The Controls page: one row an action with its key and its pad button, each
// a button that waits for the next key or button (menus/ControlsCapture),
// and Defaults. It also wires the options dialog's Controls button. Its
// cells are found by name below its entity: "<action>KeyCell" and
// "<action>PadCell" (base/KeyBindings' setting names), each with the
// TextComponents that show the binding. Scene name "ControlsMenuComponent".
#pragma once
#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "base/KeyBindings.h"
#include "ecs/Component.h"

class ControlsManagerComponent : public Component {
public:
    Entity* openButton = nullptr;     // "openButtonID": the options dialog's Controls
    Entity* defaultsButton = nullptr; // "defaultsButtonID"
    bool openWired = false;
    bool defaultsWired = false;
    bool cellsWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // What a cell shows: the key's or button's name, or the prompt while it waits.
    static std::string CellWords(GameAction action, bool pad);

private:
    Entity* Cell(GameAction action, bool pad) const;
    void ShowCells();

    // The words each cell shows, keys first.
    std::array<std::string, 2 * kGameActionCount> shown;
};
