// The options window: sound on and off with the volume slider, the player's
// desktop or the drawn one, frames at the refresh rate or unlimited, full or
// gentle effects. Every frame it shows the current choices: the chosen
// button of each pair lit, the other dimmed, and the slider's knob at the
// volume, whichever way they were made (mouse, keys, pad, settings file).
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

    // Comfort.
    Entity* volumeSlider = nullptr;        // "volumeSliderID"
    Entity* flashesOnButton = nullptr;   // "flashesOnButtonID"
    Entity* flashesOffButton = nullptr; // "flashesOffButtonID"
    bool volumeWired = false;
    bool flashesOnWired = false;
    bool flashesOffWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

private:
    void ShowChoices();
};
