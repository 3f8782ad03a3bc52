// Frame step: the bodies' velocities become movement, before the collision pass.
#pragma once

// The longest step, in world units, any body takes between two tile passes: a
// fraction of a tile, so a long frame cannot carry a body through a wall.
inline constexpr float kMaxPhysicsStep = 0.25f;

// Moves every enabled body (active or not) by velocity x deltaTime. A frame
// long enough for some body to travel further than kMaxPhysicsStep is split
// into equal steps with the tile pass between them.
void IntegrateVelocities();
