// The EMP shock wave: a ring rushing out from the epicentre, bending the
// image behind it with a slight colour split.
#pragma once
#include <glm/glm.hpp>

#include "render/PostProcess.h"

class WarpPost : public PostProcess {
public:
    WarpPost();

    void SetFalloffContrast(float value);
    void SetFalloffStrength(float value);

    glm::vec2 epicenter{0.1f, 0.1f};  // normalised device coordinates of the main window
    float progress = 0.0f;
    float componentShift = 0.07f;
    float falloffContrast = 1.0f;
    float falloffStrength = 5.0f;
};
