/*
 * Keeps the Controls page's cells in step with the bindings. Update wires the open and Defaults
 * buttons, wires each key and pad cell once to start a capture for its action, and then runs
 * ShowCells. The shown array caches each cell's words, so text is set only when a binding or a
 * prompt changes.
 */
#include "menus/ControlsManagerComponent.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "base/KeyName.h"
#include "ecs/EntityRegistry.h"
#include "ecs/EntitySearch.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/ControlsCapture.h"
#include "platform/ActionKeys.h"
#include "render/text/TextComponent.h"

namespace {

// A depth-first search by exact name, starting with root itself, and the first match in child
// order wins. Root is dereferenced, so it must not be null.
Entity* Named(Entity* root, const std::string& name)
{
    if (root->name == name)
        return root;
    for (Entity* child : root->children)
        if (Entity* found = Named(child, name))
            return found;
    return nullptr;
}

} // namespace

std::string ControlsManagerComponent::CellWords(GameAction action, bool pad)
{
    if (Capturing(action, pad))
        return pad ? "Press a button" : "Press a key";
    const KeyBindings& bindings = CurrentKeyBindings();
    return pad ? PadButtonName(bindings.Button(action)) : KeyName(bindings.Key(action));
}

Entity* ControlsManagerComponent::Cell(GameAction action, bool pad) const
{
    return Named(entity, std::string(ActionSettingName(action)) + (pad ? "PadCell" : "KeyCell"));
}

void ControlsManagerComponent::Update()
{
    WireButtonOnce(openButton, openWired, OpenControls);
    WireButtonOnce(defaultsButton, defaultsWired, RestoreDefaultBindings);
    if (!cellsWired) {
        for (int i = 0; i < kGameActionCount; ++i) {
            const GameAction action = ActionAt(i);
            // Each lambda captures its action by value, so every cell keeps its own action after
            // the loop ends.
            WireOwnButton(Cell(action, false), [action] { StartCapture(action, false); });
            WireOwnButton(Cell(action, true), [action] { StartCapture(action, true); });
        }
        cellsWired = true;
    }
    ShowCells();
}

void ControlsManagerComponent::ShowCells()
{
    // Indices below kGameActionCount are key cells and the rest are pad cells. With, say, 5
    // actions, i = 7 is the pad cell of action 2.
    for (int i = 0; i < 2 * kGameActionCount; ++i) {
        const GameAction action = ActionAt(i % kGameActionCount);
        const bool pad = i >= kGameActionCount;
        const std::string words = CellWords(action, pad);
        // The cache is updated before the cell is looked up, so a missing cell is not searched for
        // again until its words change.
        if (words == shown[i])
            continue;
        shown[i] = words;
        Entity* cell = Cell(action, pad);
        if (!cell)
            continue;
        std::vector<Entity*> texts;
        CollectEntitiesWithIn<TextComponent>(cell, texts);
        for (Entity* text : texts)
            GetComponent<TextComponent>(text)->SetText(words);
    }
}

void ControlsManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "openButtonID", openButton);
    ReadEntityRef(in, "defaultsButtonID", defaultsButton);
}

void ControlsManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "ControlsMenuComponent";
    out["enabled"] = enabled;
    out["openButtonID"] = ReferenceIdOf(openButton);
    out["defaultsButtonID"] = ReferenceIdOf(defaultsButton);
}
