// The options window: sound on and off, the player's desktop or the drawn
// one, frames at the refresh rate or unlimited.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class OptionManagerComponent : public Component {
public:
    Entity* onButton = nullptr;  // "onButtonID"
    Entity* offButton = nullptr; // "offButtonID"
    Entity* myDesktopButton = nullptr;    // "myDesktopButtonID"
    Entity* drawnDesktopButton = nullptr; // "drawnDesktopButtonID"
    Entity* vsyncOnButton = nullptr;      // "vsyncOnButtonID"
    Entity* vsyncOffButton = nullptr;     // "vsyncOffButtonID"
    bool onWired = false;
    bool offWired = false;
    bool myDesktopWired = false;
    bool drawnDesktopWired = false;
    bool vsyncOnWired = false;
    bool vsyncOffWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
