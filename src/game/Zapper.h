// The G-Zapper shot, from the F key or the EMP window's button.
#pragma once

// With a battery in the "Battery Slot" and the detector's nearest ghost
// within the red range: the laser sounds, the battery is used up and flies
// out, the shock wave crosses the screen and the ghost is stunned. Otherwise
// nothing happens (a missing slot or detector says so in the log).
void FireZapper();
