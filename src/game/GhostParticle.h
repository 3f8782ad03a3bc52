// The haze of wisps around every ghost: 50 particles drifting at one unit per
// second inside a circle around the ghost, small or, once the ghost gives
// chase, spread wide. The ghost's logic sets the three flags of the component:
// frozen (stunned), enlarged (chasing) and visible (close enough to be seen).
#pragma once
#include <vector>

#include "render/ParticleComponent.h"

class Entity;

class GhostParticle : public ParticleComponent {};

inline constexpr int kGhostParticleCount = 50;
inline constexpr float kGhostHazeRadius = 0.75f;
inline constexpr float kGhostHazeEnlargedRadius = 2.0f;
inline constexpr float kGhostWispSize = 0.075f;
inline constexpr float kGhostWispEnlargedSize = 0.27f;
inline constexpr float kGhostWispLife = 10.0f;
// Taken off every update, whatever the frame's length: a wisp turns at least
// every 100 updates.
inline constexpr float kGhostWispLifeStep = 0.1f;

// Adds a GhostParticle with the ghost callbacks and 50 particles; null (with
// the usual warning) when the entity already has one.
GhostParticle* AddGhostParticle(Entity* entity);
// The entity's GhostParticle, or null.
GhostParticle* GetGhostParticle(const Entity* entity);

// Moves the wisps by the frame's delta time (not while frozen), keeps them
// inside the haze's circle and gives them a new direction at the rim and when
// their life runs out.
void GhostParticleUpdate(ParticleComponent& component, std::vector<ParticleData>& particles);
// Places each wisp's quad and draws them all at the entity's world transform;
// nothing while not visible.
void GhostParticleDraw(ParticleComponent& component, std::vector<ParticleData>& particles);
