/*
 * Post effects draw here: the listed source attachments are bound on texture units 0 to 3, the
 * destination is cleared, and the effect's material is drawn over it with the shared quad. Turning
 * an effect on or off, and changing the reduce-flashing setting, both call MarkEffectsChanged, but
 * only when the value really changes.
 */
#include "render/PostProcess.h"

#include <GL/glew.h>

#include "base/Log.h"
#include "render/Framebuffer.h"
#include "render/SharedQuad.h"
#include "base/ChangeMarks.h"
#include "base/Context.h"
#include "render/RenderSettings.h"

PostProcess::PostProcess(std::string fragment)
    : fragmentFile(std::move(fragment)), material("PostProcess.vert", fragmentFile)
{
    material.owner.effect = true;
}

PostProcess::~PostProcess() { Log("Postprocess destroyed"); }

void PostProcess::Apply(Framebuffer& source, Framebuffer& destination)
{
    // Unit n takes units[n] only when that location is in inputs. With inputs {Color0}, only unit
    // 0 is bound. A listed attachment the source lacks leaves its unit as it was.
    const Framebuffer::TextureAttachmentLocation units[] = {Framebuffer::Color0, Framebuffer::Color1,
                                                            Framebuffer::Color2, Framebuffer::Depth};
    for (int unit = 0; unit < 4; ++unit)
        for (Framebuffer::TextureAttachmentLocation input : inputs)
            if (input == units[unit])
                if (Texture* texture = source.GetTexture(input))
                    texture->BindToSlot(unit);
    // Later glBindTexture calls then land on unit 0, not on unit 3.
    glActiveTexture(GL_TEXTURE0);

    destination.Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    destination.Bind();
    // Effect programs write colour 0 only; leaving the float attachments out
    // of the draw halves the pass on a software renderer.
    glNamedFramebufferDrawBuffer(destination.id, GL_COLOR_ATTACHMENT0);

    material.Bind();
    SharedQuad().Draw();
    glUseProgram(0);
    glBindVertexArray(0);
}

void PostProcess::SetEnabled(bool value)
{
    // Setting the same value returns before MarkEffectsChanged, so no change is marked.
    if (enabled == value)
        return;
    enabled = value;
    MarkEffectsChanged();
}

void SetReduceFlashing(bool on)
{
    // The flag lives in this engine's render settings, so each engine keeps its own.
    bool& current = Ctx().renderSettings->reduceFlashing;
    if (current == on)
        return;
    current = on;
    MarkEffectsChanged();
}

bool ReduceFlashing() { return Ctx().renderSettings->reduceFlashing; }
