#include "menus/OptionManagerComponent.h"

#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "menus/ButtonWiring.h"
#include "menus/MenuActions.h"

void OptionManagerComponent::Update()
{
    WireButtonOnce(onButton, onWired, SoundOn);
    WireButtonOnce(offButton, offWired, SoundOff);
    WireButtonOnce(myDesktopButton, myDesktopWired, ShowMyDesktop);
    WireButtonOnce(drawnDesktopButton, drawnDesktopWired, ShowDrawnDesktop);
    WireButtonOnce(vsyncOnButton, vsyncOnWired, VsyncOn);
    WireButtonOnce(vsyncOffButton, vsyncOffWired, VsyncOff);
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
}

void OptionManagerComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "OptionMenuComponent";
    out["enabled"] = enabled;
    out["onButtonID"] = ReferenceIdOf(onButton);
    out["offButtonID"] = ReferenceIdOf(offButton);
    out["myDesktopButtonID"] = ReferenceIdOf(myDesktopButton);
    out["drawnDesktopButtonID"] = ReferenceIdOf(drawnDesktopButton);
    out["vsyncOnButtonID"] = ReferenceIdOf(vsyncOnButton);
    out["vsyncOffButtonID"] = ReferenceIdOf(vsyncOffButton);
}
