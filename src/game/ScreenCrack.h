// The main window's screen crack as the game drives it. How far the player's
// hits crack the screen is worked out here and nowhere else.
#pragma once
#include <cstdint>

class VoronoiCrackPost;

// A fifth of the way per hit: five hits crack the screen through.
float CrackProgressFor(int32_t hits);
// The main window's crack effect, or null.
VoronoiCrackPost* MainCrackEffect();
// The crack the hits of "PlayerCharacter" give now (0 without that player):
// what a cracked window shows (WindowEvents::crackProgress).
float PlayerCrackProgress();
