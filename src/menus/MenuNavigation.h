// The menus without a mouse: while a menu or end screen is the front window,
// the arrow keys (the gamepad's d-pad and stick feed them) move a highlight
// over its buttons, top to bottom and left to right, and Enter or Space (the
// pad's A) presses the highlighted one.
#pragma once

// Once a frame, from the menu key handler.
void NavigateMenus();
