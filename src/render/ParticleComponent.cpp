#include "render/ParticleComponent.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <GL/glew.h>

#include "base/ChangeMarks.h"
#include "base/Log.h"
#include "ecs/Entity.h"
#include "render/SharedQuad.h"

namespace {

// Wisps add light where they overlap and leave no depth behind, so one wisp
// never cuts a square out of the next. Whatever blending and depth writing the
// pass had is put back afterwards: later opaque drawables rely on it.
class WispBlendState {
public:
    WispBlendState()
    {
        blendWasOn = glIsEnabled(GL_BLEND);
        glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &srcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dstAlpha);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glEnable(GL_BLEND);
        // Colour adds up into a glow; coverage composes as usual, so a window
        // with a clear background still shows the haze.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    ~WispBlendState()
    {
        glDepthMask(depthWrites);
        glBlendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
        if (!blendWasOn)
            glDisable(GL_BLEND);
    }
    WispBlendState(const WispBlendState&) = delete;
    WispBlendState& operator=(const WispBlendState&) = delete;

private:
    GLboolean blendWasOn = GL_FALSE;
    GLboolean depthWrites = GL_TRUE;
    GLint srcRgb = GL_ONE, dstRgb = GL_ZERO, srcAlpha = GL_ONE, dstAlpha = GL_ZERO;
};

} // namespace

ParticleComponent::ParticleComponent()
    : particleBuffer(1, nullptr, GL_DYNAMIC_READ), material("ParticleDefault.vert", "ParticleDefault.frag")
{
}

void ParticleComponent::Start()
{
    particleBuffer.Resize(kParticleBlockBytes);
    if (void* mapped = glMapNamedBuffer(particleBuffer.id, GL_READ_WRITE)) {
        std::memset(mapped, 0, kParticleBlockBytes);
        glUnmapNamedBuffer(particleBuffer.id);
    }
}

void ParticleComponent::Update()
{
    if (!onUpdate)
        return;
    // Live particles move every frame; the last ones leaving change it too.
    const bool had = !particles.empty();
    onUpdate(*this, particles);
    if (had || !particles.empty())
        MarkEntityChanged(entity);
}

void ParticleComponent::Draw(CameraComponent*)
{
    material.owner.entity = entity;
    if (onDraw)
        onDraw(*this, particles);
}

int ParticleComponent::DrawableCount() const
{
    const int64_t room = particleBuffer.byteSize / static_cast<int64_t>(sizeof(ParticleData));
    return static_cast<int>(std::min<int64_t>({static_cast<int64_t>(particles.size()), room, kParticleBlockCapacity}));
}

void ParticleComponent::DrawParticles()
{
    const int count = DrawableCount();
    if (static_cast<size_t>(count) < particles.size() && !warnedOverCapacity) {
        warnedOverCapacity = true;
        Warning((entity ? entity->name : std::string("(no entity)")) + ": " + std::to_string(particles.size()) +
                " particles, but the particle block holds " + std::to_string(kParticleBlockCapacity) +
                "; drawing the first " + std::to_string(count) + ".");
    }
    if (count == 0)
        return;
    glNamedBufferSubData(particleBuffer.id, 0, static_cast<GLsizeiptr>(count) * sizeof(ParticleData), particles.data());
    particleBuffer.BindBase(kParticleBlockBinding);

    WispBlendState wisps;
    material.Bind();
    SharedQuad().DrawInstanced(count);
    glUseProgram(0);
}

bool ParticleComponent::DrawnArea(glm::vec2& min, glm::vec2& max) const
{
    if (!entity || (!onDraw && particles.empty()))
        return false;
    if (drawnReach <= 0.0f) {
        min = glm::vec2(-ChangeMarks::kEverywhere);
        max = glm::vec2(ChangeMarks::kEverywhere);
        return true;
    }
    min = QuadAreaMin(entity->transform.model, drawnReach);
    max = QuadAreaMax(entity->transform.model, drawnReach);
    return true;
}
