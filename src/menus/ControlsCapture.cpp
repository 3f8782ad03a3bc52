/*
 * Drives rebinding on the Controls page through one ControlsCapture held in the menu state.
 * StartCapture arms it and snapshots the pad. CaptureBinding runs each frame: it binds the first
 * new pad press or pressed key that the bindings accept, then disarms. Every successful bind, and
 * every reset to defaults, ends in RememberBindings.
 */
#include "menus/ControlsCapture.h"

#include "platform/Backend.h"
#include "base/Context.h"
#include "base/KeyName.h"
#include "base/Log.h"
#include "menus/MenuActions.h"
#include "menus/MenuState.h"
#include "platform/ActionKeys.h"
#include "platform/Input.h"
#include "platform/InputState.h"
#include "windows/GameWindow.h"

namespace {

ControlsCapture& Capture() { return Menus().controls; }

void ReadPad(std::array<bool, GLFW_GAMEPAD_BUTTON_LAST + 1>& down)
{
    GLFWgamepadstate pad{};
    const bool connected = CurrentBackend().GetGamepadState(&pad);
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b)
        down[b] = connected && pad.buttons[b] == GLFW_PRESS;
}

void Bound(GameAction action, const std::string& name)
{
    Log(std::string("Controls: ") + ActionLabel(action) + " is now " + name + ".");
    Capture().active = false;
    RememberBindings();
}

// Only an up-to-down change against padDown counts. If the bindings refuse a new press, the next
// button is tried. The snapshot is refreshed only when nothing bound.
bool CapturePad(ControlsCapture& capture)
{
    std::array<bool, GLFW_GAMEPAD_BUTTON_LAST + 1> down{};
    ReadPad(down);
    for (int b = 0; b <= GLFW_GAMEPAD_BUTTON_LAST; ++b) {
        if (down[b] && !capture.padDown[b] && BindPadButton(CurrentKeyBindings(), capture.action, b)) {
            Bound(capture.action, PadButtonName(b));
            return true;
        }
    }
    capture.padDown = down;
    return false;
}

bool CaptureKey(ControlsCapture& capture)
{
    // Escape is skipped so that CaptureBinding can treat it as cancel. A refused key is logged and
    // the next pressed key is tried.
    for (int key : Ctx().input->PressedKeys()) {
        if (key == GLFW_KEY_ESCAPE)
            continue;
        if (BindKey(CurrentKeyBindings(), capture.action, key)) {
            Bound(capture.action, KeyName(key));
            return true;
        }
        Log("Controls: " + KeyName(key) + " cannot be bound to " + ActionLabel(capture.action) + ".");
    }
    return false;
}

} // namespace

void StartCapture(GameAction action, bool pad)
{
    ControlsCapture& capture = Capture();
    capture.active = true;
    capture.action = action;
    capture.pad = pad;
    // Snapshot at the start, so that a button already held does not bind on the next frame.
    ReadPad(capture.padDown);
}

bool Capturing(GameAction action, bool pad)
{
    const ControlsCapture& capture = Capture();
    return capture.active && capture.action == action && capture.pad == pad;
}

bool CaptureBinding()
{
    ControlsCapture& capture = Capture();
    if (!capture.active)
        return false;
    const GameWindow* page = FindMenuWindow(kControlsMenuWindow);
    // Closing the page while it waits drops the capture instead of leaving it armed.
    if (!page || !page->isOpen) {
        capture.active = false;
        return false;
    }
    // A pad button first: Start also presses the key pause has.
    if (capture.pad ? CapturePad(capture) : CaptureKey(capture))
        return true;
    // Escape cancels only when nothing bound this frame. The frame is still reported as used
    // either way.
    if (GetKeyState(GLFW_KEY_ESCAPE) == KEY_PRESSED) {
        Log(std::string("Controls: ") + ActionLabel(capture.action) + " left as it was.");
        capture.active = false;
    }
    return true;
}

void RestoreDefaultBindings()
{
    Capture().active = false;
    SetKeyBindings(DefaultKeyBindings());
    Log("Controls: every key and button back to its default.");
    RememberBindings();
}

void RememberBindings()
{
    MenuState& menus = Menus();
    // Comparing first skips writing the file when nothing changed.
    if (menus.current.bindings == CurrentKeyBindings())
        return;
    menus.current.bindings = CurrentKeyBindings();
    if (menus.settingsPath)
        SaveSettingsFile(*menus.settingsPath, menus.current);
}

void OpenControls() { OpenSubMenu(kControlsMenuWindow); }
