/*
 * Keeps key and mouse-button states, the changes that wait to be applied to them, and each key's
 * press spans for timing. QueueKeyChange records the timed edge at once and queues the state
 * change. TakeKeyChanges then applies a front run of the queue with at most one change per key,
 * and AgeKeys moves pressed to held and released to none unless a change still waits. Buttons
 * follow the same queue rule and also track capture, while SettleChanges empties both queues in
 * one go.
 */
#include "platform/InputState.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <GLFW/glfw3.h>

#include "base/KeyName.h"
#include "base/Log.h"

namespace {

// Appended to the key's name; an unknown state adds nothing, so only the name is logged.
const char* StateLabel(int state)
{
    switch (state) {
    case KEY_NONE: return ": removed";
    case KEY_RELEASED: return ": released";
    case KEY_PRESSED: return ": pressed";
    case KEY_HELD: return ": held";
    default: return "";
    }
}

} // namespace

void LogKeyState(int key, int state) { Log(KeyName(key) + StateLabel(state)); }

InputState::InputState()
{
    // Tracking these from the start lets TakeButtonChanges age them before any of their events
    // arrive.
    for (int button : {GLFW_MOUSE_BUTTON_LEFT, GLFW_MOUSE_BUTTON_MIDDLE, GLFW_MOUSE_BUTTON_RIGHT})
        buttonStates.emplace(button, MOUSE_NONE);
}

void InputState::RecordKeyEdge(int key, bool down, double time)
{
    KeyTimes& times = keyTimes[key];
    // A duplicate edge (a press while down, or a release while up) is dropped, so spans alternate
    // and a release never reaches back() on an empty vector.
    if (down == times.down())
        return;
    if (down) {
        // For example, a press at 1.0 opens (1.0, inf) and a release at 1.25 closes it to (1.0,
        // 1.25); a release stamped 0.9 gives (1.0, 1.0).
        times.spans.emplace_back(time, KeyTimes::kOpen);
    } else {
        // A release stamped before its press (clocks of two sources) is a tap.
        times.spans.back().second = std::max(time, times.spans.back().first);
    }
}

void InputState::ApplyKey(int key, int state)
{
    keyStates[key] = state;
    LogKeyState(key, state);
}

void InputState::QueueKeyChange(int key, bool down, double time)
{
    // The edge is recorded when queued, so timing sees a tap even while its state change waits for
    // a later frame.
    RecordKeyEdge(key, down, time);
    keyChanges.push_back({key, down});
}

std::size_t InputState::TakeableCount(const std::vector<Change>& queue)
{
    // Stopping at the first second change, rather than skipping it, keeps
    // the order between keys: a tap of Down then Enter acts in that order.
    changedNow.clear();
    // For example, with the queue [Down down, Down up, Enter down], Down is taken and the second
    // Down stops the count at 1. Enter waits behind it, and the next call takes both. changedNow
    // keeps this call's codes for TakeButtonChanges.
    size_t count = 0;
    for (; count < queue.size(); ++count) {
        const int code = queue[count].code;
        if (std::find(changedNow.begin(), changedNow.end(), code) != changedNow.end())
            break;
        changedNow.push_back(code);
    }
    return count;
}

void InputState::TakeKeyChanges()
{
    const size_t count = TakeableCount(keyChanges);
    for (size_t i = 0; i < count; ++i)
        ApplyKey(keyChanges[i].code, keyChanges[i].down ? KEY_PRESSED : KEY_RELEASED);
    // Only the taken prefix goes; the rest keeps its order.
    keyChanges.erase(keyChanges.begin(), keyChanges.begin() + static_cast<std::ptrdiff_t>(count));
}

bool InputState::KeyWaiting(int key) const
{
    return std::any_of(keyChanges.begin(), keyChanges.end(), [key](const Change& c) { return c.code == key; });
}

void InputState::AgeKeys()
{
    for (auto& [key, state] : keyStates) {
        // A pending change means the key has a fast tap in flight: pressed stays pressed until the
        // release is taken, so released follows directly.
        if ((state != KEY_RELEASED && state != KEY_PRESSED) || KeyWaiting(key))
            continue;
        if (state == KEY_RELEASED) {
            // The step to none is not logged; only the step to held is.
            state = KEY_NONE;
        } else {
            state = KEY_HELD;
            LogKeyState(key, state);
        }
    }
}

void InputState::SetKey(int key, int state, double time)
{
    // Setting none or held records no edge, and the spans keep whatever they held.
    if (state == KEY_PRESSED || state == KEY_RELEASED)
        RecordKeyEdge(key, state == KEY_PRESSED, time);
    ApplyKey(key, state);
}

// For an unseen key, operator[] inserts KEY_NONE (0).
int& InputState::Key(int key) { return keyStates[key]; }

std::vector<int> InputState::PressedKeys() const
{
    std::vector<int> pressed;
    // The map's ordering gives key-code order.
    for (const auto& [key, state] : keyStates)
        if (state == KEY_PRESSED)
            pressed.push_back(key);
    return pressed;
}

bool InputState::IsHeld(int key) const
{
    auto it = keyStates.find(key);
    return it != keyStates.end() && it->second == KEY_HELD;
}

double InputState::DownSeconds(int key, double from, double to) const
{
    auto it = keyTimes.find(key);
    if (it == keyTimes.end())
        return 0.0;
    double seconds = 0.0;
    for (const auto& [down, up] : it->second.spans)
        seconds += std::max(0.0, std::min(up, to) - std::max(down, from));
    return seconds;
}

bool InputState::DownAt(int key, double time) const
{
    auto it = keyTimes.find(key);
    if (it == keyTimes.end())
        return false;
    for (const auto& [down, up] : it->second.spans)
        if (down <= time && time < up)
            return true;
    return false;
}

std::vector<double> InputState::EdgesBetween(const std::vector<int>& keys, double from, double to) const
{
    std::vector<double> edges;
    for (int key : keys) {
        auto it = keyTimes.find(key);
        if (it == keyTimes.end())
            continue;
        for (const auto& [down, up] : it->second.spans)
            for (double t : {down, up})
                if (t > from && t < to)
                    edges.push_back(t);
    }
    std::sort(edges.begin(), edges.end());
    return edges;
}

void InputState::ForgetTimesBefore(double time)
{
    for (auto& [key, times] : keyTimes) {
        auto& spans = times.spans;
        // Open spans end at infinity and are never removed, so KeyTimes::down stays right.
        spans.erase(std::remove_if(spans.begin(), spans.end(), [time](const auto& s) { return s.second < time; }),
                    spans.end());
    }
}

void InputState::QueueButtonChange(int button, bool down) { buttonChanges.push_back({button, down}); }

void InputState::ApplyButton(int button, bool down)
{
    int& state = buttonStates[button];
    // Taken from the state before this change.
    const bool gameHeld = state == MOUSE_PRESSED || state == MOUSE_HELD;
    if (!down) {
        // A captured press was never the game's: its release is none too.
        capturedPresses.erase(button);
        // The release of a press that began captured lands on none, so the game sees no release
        // for it.
        state = gameHeld ? MOUSE_RELEASED : MOUSE_NONE;
    } else if (gameHeld) {
        state = MOUSE_HELD; // a second press without its release: still the same hold
    } else if (mouseCaptured) {
        capturedPresses.insert(button);
        state = MOUSE_NONE;
    } else {
        state = MOUSE_PRESSED;
    }
}

void InputState::TakeButtonChanges()
{
    const size_t count = TakeableCount(buttonChanges);
    for (size_t i = 0; i < count; ++i)
        ApplyButton(buttonChanges[i].code, buttonChanges[i].down);
    buttonChanges.erase(buttonChanges.begin(), buttonChanges.begin() + static_cast<std::ptrdiff_t>(count));
    // changedNow holds the buttons taken just above; they keep their fresh state and the others
    // age, so pressed last frame with no change becomes held.
    for (auto& [button, state] : buttonStates) {
        if (std::find(changedNow.begin(), changedNow.end(), button) != changedNow.end())
            continue;
        if (state == MOUSE_PRESSED)
            state = MOUSE_HELD;
        else if (state == MOUSE_RELEASED)
            state = MOUSE_NONE;
    }
}

int& InputState::Button(int button) { return buttonStates[button]; }

void InputState::SettleChanges()
{
    // Every change is applied in order, so the last one per code stands; key edges were already
    // recorded when queued, and nothing ages here.
    for (const Change& change : keyChanges)
        ApplyKey(change.code, change.down ? KEY_PRESSED : KEY_RELEASED);
    keyChanges.clear();
    for (const Change& change : buttonChanges)
        ApplyButton(change.code, change.down);
    buttonChanges.clear();
}
