// Playing with a gamepad: its buttons and left stick feed the same key
// states the keyboard does, so every rule of the game's input holds for
// both. The left stick and the d-pad walk (arrow keys; the stick with a dead
// zone, eight ways), A is Space, X fires (F), Y loads a battery (R), Start is
// Escape.
#pragma once

// Below this much tilt the stick reads as centred.
inline constexpr float kStickDeadZone = 0.3f;

// Once a frame, after the window's events: a key the pad began to press is
// pressed, one it let go of is released, unless the keyboard holds it.
void UpdateGamepad();
// Forgets what the pad held (a pad unplugged, or a fresh start in tests).
void ResetGamepad();
