// The debug overlay, drawn with Dear ImGui over the finished frame and
// toggled with F3 (off at start): frame times, the scene's entities, the
// window list, the module and the hunter, and outlines of every collider in
// the game window. A press that Dear ImGui takes (over a panel, its title
// bar, edges and resize grips) is the overlay's until its release: the game
// does not see it.
#pragma once

// Once a frame right after the events are polled, before the mouse buttons
// are sampled: hands Dear ImGui the fresh mouse and tells the input whether
// a press beginning now is the overlay's.
void StartDebugOverlayFrame();
// Once a frame, after the windows are drawn and before the key states age:
// F3, the panels, the drawing.
void UpdateDebugOverlay();
bool DebugOverlayVisible();
// The outline switch of the overlay, and whether its panels show (without
// them only the outlines are drawn: a small screen is not covered).
void SetColliderOutlines(bool on);
void SetDebugPanelsShown(bool on);
// Its state is the engine's (App().overlay, app/AppState.h): off at start.
