// The cracked-screen effect: shattered-glass cells growing from "Center" as
// the damage (crack progress, 0..1) rises.
#pragma once
#include <cstdint>
#include <functional>

#include "render/PostProcess.h"

class IPostProcessAttachable;

class VoronoiCrackPost : public PostProcess {
public:
    VoronoiCrackPost();

    // Records "MinEffectRange" and "CrackPoints" for damage x (0..1).
    void SetCrackProgress(float x);
    // Enabled and cracked at all: progress 0 leaves the chain, and so does a
    // program that did not link (it would leave a cleared picture).
    bool IsEnabled() override;

    float crackProgress = 0.0f;
};

// Where the crack points' generator gets its seed. Empty (the default) means
// the system's non-deterministic source; tests set a fixed one for
// repeatable pixels.
void SetCrackSeedSource(std::function<uint32_t()> source);

// The first crack effect on a chain, or null.
VoronoiCrackPost* FirstCrackEffect(IPostProcessAttachable& chain);
