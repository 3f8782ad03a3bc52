// Key and mouse-button states as game code sees them: the first frame of a
// press and of a release are told apart from holding and from rest.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

struct GLFWwindow;

enum KeyState : int { KEY_NONE = 0, KEY_RELEASED = 1, KEY_PRESSED = 2, KEY_HELD = 3 };
enum MouseButtonState : int { MOUSE_RELEASED = -1, MOUSE_NONE = 0, MOUSE_PRESSED = 1, MOUSE_HELD = 2 };

// Start-up: buttons 0, 2, 1 enter the mouse map with state none.
void RegisterMouseButtons();
// The window library's key callback: press and release set the state; repeats are ignored.
void KeyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);

// A key's state, its press or release noted at the backend's time now.
void SetKeyState(int key, int state);
// The same at the time the event happened.
void SetKeyStateAt(int key, int state, double time);
void LogKeyState(int key, int state);
// Once per frame after drawing: released -> none, pressed -> held.
void UpdateKeyStates();
// The key's state; an unseen key is added as none. Callers may write it.
int& GetKeyState(int key);
// True only for a key already seen whose state is held; adds nothing.
bool IsKeyHeld(int key);

// When keys went down and up, on the backend's clock (its KeyEventTime), so
// movement can follow a press of any length, even one that begins and ends
// between two frames. Every press and release through SetKeyState counts.
// Seconds `key` was down between `from` and `to`.
double KeyDownSeconds(int key, double from, double to);
// Whether `key` was down at `time` (within the times still kept).
bool KeyDownAt(int key, double time);
// Every moment in (from, to) at which one of `keys` went down or up, sorted.
std::vector<double> KeyEdgesBetween(const std::vector<int>& keys, double from, double to);
// Press and release times before `time` are no longer needed.
void ForgetKeyTimesBefore(double time);

// Once per frame after polling: samples every tracked button. A press that
// begins while the mouse is captured (the debug overlay wants it) reads as up
// until its release, wherever the cursor goes; one that began uncaptured
// stays the game's until its release.
void UpdateMouseButtons();
// Set each frame before UpdateMouseButtons.
void SetMouseCaptured(bool captured);
// The state of a tracked button (added as none when unseen); 0 is the left button.
int& GetMouseButtonStateOf(int button);
// The left button's state.
int GetMouseButtonState();
// The cursor in normalised main-window coordinates: (-1, 1) top-left, (0, 0) centre.
glm::vec2 GetCursorPosition();

// Empties both maps (tests and a fresh start).
void ResetInputState();
