// Words on the screen that name bound keys: its "text" with the bound keys
// put in (game/BoundKeyWords) goes to every TextComponent of its entity and
// the entities below it (a text and its shadow), again whenever a binding
// changes. With "leaderTo" it shows dots instead: that many characters less
// the words' length (at least two), the leader between a key's name and what
// it does in a monospaced row. With "maxWidth" (local units) words wider than
// that, a long key name such as "Keypad Multiply", are drawn smaller to fit
// rather than run past their picture. Scene name "BoundKeysTextComponent".
#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class BoundKeysTextComponent : public Component {
public:
    std::string text;
    uint32_t leaderTo = 0; // 0: the words themselves
    float maxWidth = 0.0f; // 0: any width

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    // The words as last given to the texts.
    const std::string& Shown() const { return shown; }

private:
    std::string shown;
    bool everShown = false;
    float sceneFontSize = 0.0f; // the texts' size before any fitting
};
