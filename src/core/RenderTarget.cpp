/*
 * Frees a Framebuffer's textures and GL framebuffer when it is destroyed, and binds an
 * IRenderTarget's framebuffer for drawing, with its size as the viewport.
 */
#include "core/RenderTarget.h"

#include <GL/glew.h>

#include "render/Framebuffer.h"
#include "render/PostProcess.h"

Framebuffer::~Framebuffer()
{
    glDeleteTextures(1, &colour0);
    glDeleteTextures(1, &depth);
    glDeleteFramebuffers(1, &id);
}

IRenderTarget::IRenderTarget() = default;
IRenderTarget::~IRenderTarget() = default;

// With no framebuffer the call does nothing, leaving the previous binding and viewport in place.
void IRenderTarget::BindRenderTarget()
{
    if (!framebuffer)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer->id);
    const GLenum buffers[] = {GL_COLOR_ATTACHMENT0};
    glDrawBuffers(1, buffers);
    glViewport(0, 0, framebuffer->width, framebuffer->height);
}

IPostProcessAttachable::IPostProcessAttachable() = default;
IPostProcessAttachable::~IPostProcessAttachable() = default;
