// Losing the window's focus while playing pauses the game, pause menu shown,
// so the hunter is not caught by a ghost while the player is elsewhere.
#pragma once

// The hunter is in play: "PlayerCharacter" active, the game not paused, and
// neither the main menu nor an end screen open.
bool HunterInPlay();
// Once per frame after events are polled: pauses when the focus was lost
// (WindowFocus.h says so) and the hunter is in play; otherwise nothing.
void PauseOnFocusLoss();
