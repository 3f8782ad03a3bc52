// The global key handler, run once per frame by the frame loop before the
// entities are updated. Only keys in their first pressed frame count.
#pragma once

// Escape toggles the pause menu, except on an end screen; while paused with a
// sub-menu open it closes the sub-menus instead. I, C act on the player; H
// and G show the lose and win screens; 1, 2 and 3 jump to that module (its windows, spawn point, pop-ups re-armed,
// hits and screen crack cleared).
void HandleMenuKeys();
