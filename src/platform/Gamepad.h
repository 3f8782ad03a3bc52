// Playing with a gamepad: its buttons and left stick feed the same key
// states the keyboard does, so every rule of the game's input holds for
// both. The left stick and the d-pad walk (arrow keys; the stick with a dead
// zone, eight ways), A is Space, X fires (F), Y loads a battery (R), Start is
// Escape.
#pragma once

// Below this much tilt the stick reads as centred.
inline constexpr float kStickDeadZone = 0.3f;

// Once a frame, after the window's events and before the key changes are
// taken: a key the pad began to press goes down, one it let go of goes up,
// unless the keyboard holds it. What the pad held is kept in the input state.
void UpdateGamepad();
