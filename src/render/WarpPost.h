// The EMP shock wave: a ring rushing out from the epicentre, bending the
// image behind it with a slight colour split.
#pragma once
#include <string>

#include <glm/glm.hpp>

#include "render/PostProcess.h"

class WarpPost : public PostProcess {
public:
    WarpPost();
    // Another fragment stage with the same uniforms.
    explicit WarpPost(std::string fragmentFile);

    void SetFalloffContrast(float value);
    void SetFalloffStrength(float value);

    // Off when disabled, when its program did not link (it would leave a
    // cleared picture) and, with skipWhenStill, while the wave is still.
    bool IsEnabled() override;
    // "Progress" at rest or past the end of a wave: the program would copy
    // every pixel unchanged.
    bool IsStill() const;
    // Tells the program whether to leave out the flashes, then draws.
    void Apply(Framebuffer& source, Framebuffer& destination) override;

    glm::vec2 epicenter{0.1f, 0.1f};  // normalised device coordinates of the main window
    float progress = 0.0f;
    float componentShift = 0.07f;
    float falloffContrast = 1.0f;
    float falloffStrength = 5.0f;
    // The still wave's pass is skipped; cleared only to compare the pixels.
    bool skipWhenStill = true;
};

// "Progress" at or below this the wave rests, at or above kWarpEndProgress it
// has left the screen; WarpPost.frag uses the same two values.
constexpr float kWarpRestProgress = -0.4809f;
constexpr float kWarpEndProgress = 1.0999f;
