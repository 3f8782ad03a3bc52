// Playing with a gamepad: its buttons and left stick feed the same key
// states the keyboard does, so every rule of the game's input holds for
// both. Each button bound to an action (base/KeyBindings; by default the
// d-pad walks, A brings the window back, X fires, Y loads a battery, Start
// pauses) presses the key bound to that action. The left stick and the d-pad
// also press the arrow keys (the stick with a dead zone, eight ways) and A
// presses Enter, so the menus answer the pad whatever the bindings.
#pragma once

// Below this much tilt the stick reads as centred.
inline constexpr float kStickDeadZone = 0.3f;

// Once a frame, after the window's events and before the key changes are
// taken: a key the pad began to press goes down, one it let go of goes up,
// unless the keyboard holds it. What the pad held is kept in the input state.
void UpdateGamepad();
