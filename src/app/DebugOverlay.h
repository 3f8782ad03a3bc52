// The debug overlay, drawn with Dear ImGui over the finished frame and
// toggled with F3 (off at start): frame times, the scene's entities, the
// window list, the module and the hunter, and outlines of every collider in
// the game window. While the overlay is under the cursor the game does not
// see the mouse buttons.
#pragma once

// Once a frame, after the windows are drawn and before the key states age.
void UpdateDebugOverlay();
bool DebugOverlayVisible();
// The outline switch of the overlay, and whether its panels show (without
// them only the outlines are drawn: a small screen is not covered).
void SetColliderOutlines(bool on);
void SetDebugPanelsShown(bool on);
// Off again, nothing captured (tests, a fresh start).
void ResetDebugOverlay();
