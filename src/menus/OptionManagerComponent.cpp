/*
 * Connects the options window's buttons to the sound, desktop, frame-rate and flashing actions,
 * and connects the volume slider to ChooseVolume. Each button is connected once, with a Wired flag
 * per button recording it. Every update then redraws the choices from the current settings, so a
 * change from any source shows. Button and slider references move to and from scene JSON as ids.
 */
#include "menus/OptionManagerComponent.h"

#include <nlohmann/json.hpp>

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"
#include "menus/PlayerSettings.h"
#include "menus/SliderComponent.h"
#include "physics/ButtonComponent.h"
#include "render/PostProcess.h"

namespace {

// The button of the current choice lit, the other one dimmed.
void ShowPair(Entity* first, Entity* second, bool firstChosen)
{
    // A null entity, or one without a ButtonComponent, is skipped, so a pair can be partly
    // missing.
    if (ButtonComponent* button = first ? GetComponent<ButtonComponent>(first) : nullptr)
        button->SetLit(firstChosen);
    if (ButtonComponent* button = second ? GetComponent<ButtonComponent>(second) : nullptr)
        button->SetLit(!firstChosen);
}

} // namespace

void OptionManagerComponent::Update()
{
    // Each button is passed with its own Wired flag; keep the pairs matched when adding a button.
    WireButtonOnce(onButton, onWired, SoundOn);
    WireButtonOnce(offButton, offWired, SoundOff);
    WireButtonOnce(myDesktopButton, myDesktopWired, ShowMyDesktop);
    WireButtonOnce(drawnDesktopButton, drawnDesktopWired, ShowDrawnDesktop);
    WireButtonOnce(vsyncOnButton, vsyncOnWired, VsyncOn);
    WireButtonOnce(vsyncOffButton, vsyncOffWired, VsyncOff);
    // Comfort. The slider's button only lets the keys reach it: a click
    // moves the knob, Enter does nothing.
    WireButtonOnce(flashesOnButton, flashesOnWired, ReduceFlashingOff);
    // The flashes-on button turns reduced flashing off, and the flashes-off button turns it on.
    WireButtonOnce(flashesOffButton, flashesOffWired, ReduceFlashingOn);
    // The slider's button gets an empty action so that it has the onClick that key navigation
    // requires. Its onChange forwards only player changes to ChooseVolume.
    if (!volumeWired) {
        volumeWired = true;
        WireOwnButton(volumeSlider, [] {});
        if (SliderComponent* slider = volumeSlider ? GetComponent<SliderComponent>(volumeSlider) : nullptr)
            slider->onChange = ChooseVolume;
    }
    ShowChoices();
}

void OptionManagerComponent::ShowChoices()
{
    const Settings& settings = CurrentSettings();
    ShowPair(onButton, offButton, settings.soundOn);
    // The first button of each pair is lit when the setting matches it: sound on, captured
    // desktop, display refresh rate, and full flashing.
    ShowPair(myDesktopButton, drawnDesktopButton, settings.desktop == DesktopChoice::Capture);
    ShowPair(vsyncOnButton, vsyncOffButton, settings.frameRate == FrameRateChoice::Display);
    ShowPair(flashesOnButton, flashesOffButton, !ReduceFlashing());
    // SetValue does not call onChange, so showing the volume every frame never writes it back.
    if (SliderComponent* slider = volumeSlider ? GetComponent<SliderComponent>(volumeSlider) : nullptr)
        slider->SetValue(settings.volume);
}

void OptionManagerComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadEntityRef(in, "onButtonID", onButton);
    ReadEntityRef(in, "offButtonID", offButton);
    ReadEntityRef(in, "myDesktopButtonID", myDesktopButton);
    ReadEntityRef(in, "drawnDesktopButtonID", drawnDesktopButton);
    ReadEntityRef(in, "vsyncOnButtonID", vsyncOnButton);
    ReadEntityRef(in, "vsyncOffButtonID", vsyncOffButton);
    ReadEntityRef(in, "volumeSliderID", volumeSlider);
    ReadEntityRef(in, "flashesOnButtonID", flashesOnButton);
    ReadEntityRef(in, "flashesOffButtonID", flashesOffButton);
}

void OptionManagerComponent::to_json(nlohmann::json& out) const
{
    // The name written is OptionMenuComponent, which differs from the class name; changing it
    // changes what saved scenes contain.
    out["componentName"] = "OptionMenuComponent";
    out["enabled"] = enabled;
    out["onButtonID"] = ReferenceIdOf(onButton);
    out["offButtonID"] = ReferenceIdOf(offButton);
    out["myDesktopButtonID"] = ReferenceIdOf(myDesktopButton);
    out["drawnDesktopButtonID"] = ReferenceIdOf(drawnDesktopButton);
    out["vsyncOnButtonID"] = ReferenceIdOf(vsyncOnButton);
    out["vsyncOffButtonID"] = ReferenceIdOf(vsyncOffButton);
    out["volumeSliderID"] = ReferenceIdOf(volumeSlider);
    out["flashesOnButtonID"] = ReferenceIdOf(flashesOnButton);
    out["flashesOffButtonID"] = ReferenceIdOf(flashesOffButton);
}
