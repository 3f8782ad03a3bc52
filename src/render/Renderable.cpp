#include "render/Renderable.h"

#include <GL/glew.h>

namespace {

std::set<IRenderableComponent*>& MutableTransparentSet()
{
    static std::set<IRenderableComponent*> set;
    return set;
}

} // namespace

void IRenderableComponent::Draw(CameraComponent* camera)
{
    if (renderMode == Opaque)
        DrawRenderable(camera);
}

void IRenderableComponent::OnDestroy() { MutableTransparentSet().erase(this); }

IRenderableComponent::~IRenderableComponent() { MutableTransparentSet().erase(this); }

const std::set<IRenderableComponent*>& TransparentSet() { return MutableTransparentSet(); }

void SetRenderMode(IRenderableComponent* renderable, int mode)
{
    if (!renderable)
        return;
    if (mode == IRenderableComponent::Transparent)
        MutableTransparentSet().insert(renderable);
    else
        MutableTransparentSet().erase(renderable);
    renderable->renderMode = mode;
}

void TransparentPass(CameraComponent* camera, bool worldSpace)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A draw may not change the set; iterating the live set is safe then.
    for (IRenderableComponent* renderable : MutableTransparentSet()) {
        const Entity* entity = renderable->entity;
        if (!renderable->enabled || !entity || !entity->IsActive() || entity->IsWorldSpace != worldSpace)
            continue;
        renderable->DrawRenderable(camera);
    }
    glDisable(GL_BLEND);
}
