// The keyboard, the mouse buttons and the gamepad as the game reads them:
// one object, owned by the engine (app/Engine) and reached as *Ctx().input.
//
// The window library reports changes from inside event polling. They wait
// here in the order they came and the step after polling takes them, one
// change per key or button and frame, so a tap that begins and ends between
// two polls still reads pressed for one frame and released on the next.
// The times of key changes are kept as they come: movement follows a press
// of any length with them.
//
// DOES NOT talk to the window library: its callbacks, the pad and the frame
// loop (platform/Input.h) feed it.
#pragma once
#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "base/KeyBindings.h"

enum KeyState : int { KEY_NONE = 0, KEY_RELEASED = 1, KEY_PRESSED = 2, KEY_HELD = 3 };
enum MouseButtonState : int { MOUSE_RELEASED = -1, MOUSE_NONE = 0, MOUSE_PRESSED = 1, MOUSE_HELD = 2 };

// Logs a key's state: its name and ": pressed", ": held" and the like.
void LogKeyState(int key, int state);

class InputState {
public:
    // Buttons 0, 2 and 1 are tracked from the start, at rest.
    InputState();

    // A key going down or up at `time` (the backend's clock): the time is
    // kept now, the state changes when the change is taken.
    void QueueKeyChange(int key, bool down, double time);
    // After polling. The waiting changes are taken in the order they came,
    // until one would be a second change of a key this call; that one and
    // every later one wait for the next call.
    void TakeKeyChanges();
    // Before polling: released becomes none and pressed becomes held (logged).
    // A key with a change waiting keeps its state: that change comes next.
    void AgeKeys();
    // Stores a state at once, logs it; a press or release is also a timed
    // change at `time`.
    void SetKey(int key, int state, double time);
    // The key's state; an unseen key is added as none. Callers may write it.
    int& Key(int key);
    // True only for a key already seen whose state is held; adds nothing.
    bool IsHeld(int key) const;
    // Every key pressed this frame, in key-code order.
    std::vector<int> PressedKeys() const;

    // Seconds `key` was down between `from` and `to`.
    double DownSeconds(int key, double from, double to) const;
    // Whether `key` was down at `time` (within the times still kept).
    bool DownAt(int key, double time) const;
    // Every moment in (from, to) at which one of `keys` went down or up, sorted.
    std::vector<double> EdgesBetween(const std::vector<int>& keys, double from, double to) const;
    // Spans that ended before `time` are no longer needed.
    void ForgetTimesBefore(double time);

    // A mouse button going down or up; its state changes when taken.
    void QueueButtonChange(int button, bool down);
    // After polling: like TakeKeyChanges, and every tracked button without a
    // change ages (pressed -> held, released -> none). A press that begins
    // while the mouse is captured is not the game's until its release.
    void TakeButtonChanges();
    // Set each frame before TakeButtonChanges.
    void SetMouseCaptured(bool captured) { mouseCaptured = captured; }
    // The state of a button (tracked from now on, as none, when unseen).
    int& Button(int button);

    // Changes that came while no frame took them (the intro runs its own
    // frames): all of them at once, in order, so the later change of a key or
    // button is the one that stands.
    void SettleChanges();

    // What the gamepad held last frame, by key (platform/Gamepad).
    std::map<int, bool>& GamepadHeld() { return gamepadHeld; }

    // Which key and pad button do each action (platform/ActionKeys).
    KeyBindings& Bindings() { return bindings; }

private:
    // A key's presses as [down, up) spans of the backend's clock; an open
    // span (the key still down) ends at infinity.
    struct KeyTimes {
        static constexpr double kOpen = std::numeric_limits<double>::infinity();
        std::vector<std::pair<double, double>> spans;
        bool down() const { return !spans.empty() && spans.back().second == kOpen; }
    };
    struct Change {
        int code; // key or button
        bool down;
    };

    void RecordKeyEdge(int key, bool down, double time);
    void ApplyKey(int key, int state);
    void ApplyButton(int button, bool down);
    bool KeyWaiting(int key) const;
    // How many changes from the front of `queue` one frame takes.
    std::size_t TakeableCount(const std::vector<Change>& queue);

    std::map<int, int> keyStates;
    std::map<int, KeyTimes> keyTimes;
    std::vector<Change> keyChanges;
    std::map<int, int> buttonStates;
    std::vector<Change> buttonChanges;
    bool mouseCaptured = false;
    // Buttons held down in a press that began captured.
    std::set<int> capturedPresses;
    std::map<int, bool> gamepadHeld;
    KeyBindings bindings = DefaultKeyBindings();
    // The codes changed in the call running now (kept to spare allocations).
    std::vector<int> changedNow;
};
