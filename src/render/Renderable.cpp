#include "render/Renderable.h"
#include "ecs/Scene.h"
#include "ecs/Entity.h"

#include <algorithm>
#include <vector>

#include <GL/glew.h>

namespace {

std::set<IRenderableComponent*>& MutableTransparentSet() { return CurrentScene().transparent; }

// The same members in the order they joined: the pass draws in this order, so
// overlapping translucent sprites blend alike from run to run (addresses do not).
std::vector<IRenderableComponent*>& DrawOrder() { return CurrentScene().transparentOrder; }

void Join(IRenderableComponent* renderable)
{
    if (MutableTransparentSet().insert(renderable).second)
        DrawOrder().push_back(renderable);
}

void Leave(IRenderableComponent* renderable)
{
    if (MutableTransparentSet().erase(renderable) == 0)
        return;
    auto& order = DrawOrder();
    order.erase(std::find(order.begin(), order.end(), renderable));
}

} // namespace

void IRenderableComponent::Draw(CameraComponent* camera)
{
    if (renderMode == Opaque)
        DrawRenderable(camera);
}

void IRenderableComponent::OnDestroy() { Leave(this); }

IRenderableComponent::~IRenderableComponent() { Leave(this); }

const std::set<IRenderableComponent*>& TransparentSet() { return MutableTransparentSet(); }

const std::vector<IRenderableComponent*>& TransparentDrawOrder() { return DrawOrder(); }

void SetRenderMode(IRenderableComponent* renderable, int mode)
{
    if (!renderable)
        return;
    if (mode == IRenderableComponent::Transparent)
        Join(renderable);
    else
        Leave(renderable);
    if (renderable->renderMode != mode)
        MarkEntityChanged(renderable->entity);
    renderable->renderMode = mode;
}

void TransparentPass(CameraComponent* camera, bool worldSpace)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A draw may not change the set; iterating the live set is safe then.
    for (bool last : {false, true}) {
        for (IRenderableComponent* renderable : DrawOrder()) {
            const Entity* entity = renderable->entity;
            if (renderable->drawnLast != last || !renderable->enabled || !entity || !entity->IsActive()
                || entity->IsWorldSpace != worldSpace)
                continue;
            renderable->DrawRenderable(camera);
        }
    }
    glDisable(GL_BLEND);
}
