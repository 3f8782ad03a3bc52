// Key and mouse-button states as game code sees them: the first frame of a
// press and of a release are told apart from holding and from rest.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/InputState.h"

struct GLFWwindow;

// Wrappers over the current context's InputState (platform/InputState.h).

// The window the input is read from (PlatformEvents::inputWindow); null
// before there is one.
GLFWwindow* InputWindow();

// The window library's key callback: a press or release is queued with the
// time it happened; repeats are ignored.
void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
// The window library's mouse-button callback: a press or release is queued.
void MouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
// A key going down or up now, from the game itself (the gamepad): queued like
// the window library's.
void QueueKeyChange(int key, bool down);
// Once per frame after polling (and the gamepad): each key takes its next
// waiting change, in the order they came.
void TakeKeyChanges();
// After frames the game did not run (the intro): every waiting change at once.
void SettleInputChanges();

// Sets a key's state at once, its press or release noted at the backend's time now.
void SetKeyState(int key, int state);
// Once per frame after drawing, before polling: released -> none, pressed ->
// held, except a key whose next change is already waiting.
void UpdateKeyStates();
// The key's state; an unseen key is added as none. Callers may write it.
int& GetKeyState(int key);
// True only for a key already seen whose state is held; adds nothing.
bool IsKeyHeld(int key);

// When keys went down and up, on the backend's clock (its KeyEventTime), so
// movement can follow a press of any length, even one that begins and ends
// between two frames. Every press and release queued or set counts.
// Seconds `key` was down between `from` and `to`.
double KeyDownSeconds(int key, double from, double to);
// Whether `key` was down at `time` (within the times still kept).
bool KeyDownAt(int key, double time);
// Every moment in (from, to) at which one of `keys` went down or up, sorted.
std::vector<double> KeyEdgesBetween(const std::vector<int>& keys, double from, double to);
// Press and release times before `time` are no longer needed.
void ForgetKeyTimesBefore(double time);

// Once per frame after polling: each tracked button takes its next waiting
// change or ages (pressed -> held, released -> none). A press that begins
// while the mouse is captured (the debug overlay wants it) reads as up until
// its release, wherever the cursor goes; one that began uncaptured stays the
// game's until its release.
void UpdateMouseButtons();
// Set each frame before UpdateMouseButtons.
void SetMouseCaptured(bool captured);
// The state of a tracked button (added as none when unseen); 0 is the left button.
int& GetMouseButtonStateOf(int button);
// The left button's state.
int GetMouseButtonState();
// The cursor in normalised main-window coordinates: (-1, 1) top-left, (0, 0) centre.
glm::vec2 GetCursorPosition();
