// The options window: sound on and sound off.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class OptionManagerComponent : public Component {
public:
    Entity* onButton = nullptr;  // "onButtonID"
    Entity* offButton = nullptr; // "offButtonID"
    bool onWired = false;
    bool offWired = false;

    void Update() override;
    void from_json(const nlohmann::json& in) override;
};
