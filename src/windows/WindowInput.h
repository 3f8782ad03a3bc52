// The mouse handling of the game windows, once per frame after the mouse
// buttons were sampled: hover and press of title-bar buttons, and a press on a
// window (its frame included) that brings it to the front and drags it.
#pragma once
#include <glm/glm.hpp>

#include "physics/CursorEvents.h"

class GameWindow;
class GameWindowButton;

// The state it keeps, windowInputEnabled included, is the engine's
// (Windows(), windows/WindowsState.h).

// The game windows' side of the cursor passes (PhysicsEvents::findCursorHit):
// the window under the cursor (content only) and the cursor carried into the
// world of its camera.
CursorHit FindCursorHit(glm::vec2 cursor);

// Once a frame, after the mouse-button states are read.
void UpdateWindowInput();

// The interaction state: null when nothing is hovered, pressed or dragged.
GameWindowButton* HoveredWindowButton();
GameWindowButton* PressedWindowButton();
GameWindow* DraggedWindow();
// Forgets every hovered, pressed and dragged thing and the cursor pass's
// window (the windows are going).
void ResetWindowInput();
