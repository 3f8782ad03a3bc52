// An off-screen target with a pixel projection for the text tests: world
// units are target pixels, origin at the bottom-left corner.
#pragma once
#include <cstdint>
#include <vector>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include "render/TransformBlock.h"
#include "support/GlContext.h"

class TextTarget {
public:
    TextTarget(int width, int height)
        : width(width), height(height)
    {
        glCreateFramebuffers(1, &framebuffer);
        glCreateTextures(GL_TEXTURE_2D, 1, &colour);
        glTextureStorage2D(colour, 1, GL_RGBA8, width, height);
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, colour, 0);
        glCreateTextures(GL_TEXTURE_2D, 1, &depth);
        glTextureStorage2D(depth, 1, GL_DEPTH_COMPONENT24, width, height);
        glNamedFramebufferTexture(framebuffer, GL_DEPTH_ATTACHMENT, depth, 0);
    }
    ~TextTarget()
    {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &colour);
        glDeleteTextures(1, &depth);
    }

    // Binds the target, clears it and sets a projection in target pixels.
    void Begin(glm::vec4 clear = glm::vec4(0.0f))
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        Transforms().view = glm::mat4(1.0f);
        Transforms().projection = glm::ortho(0.0f, float(width), 0.0f, float(height), -100.0f, 100.0f);
        UploadTransforms();
    }

    std::vector<uint8_t> Pixels() const { return ReadPixels(framebuffer, 0, 0, width, height); }
    Rgba At(const std::vector<uint8_t>& p, int x, int y) const
    {
        const uint8_t* q = &p[(static_cast<size_t>(y) * width + x) * 4];
        return {q[0], q[1], q[2], q[3]};
    }

    int width, height;
    GLuint framebuffer = 0, colour = 0, depth = 0;
};

// Forgets errors earlier tests left behind, so a test sees only its own.
inline void DrainGlErrors()
{
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Font pixels to target pixels: the fontSize that makes one font pixel
// `pixels` target pixels at scale 1.
inline float FontSizeForPixels(float pixels)
{
    return pixels / 0.0008f;
}
