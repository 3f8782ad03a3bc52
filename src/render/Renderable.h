// Drawables that the window renderer's passes reach: opaque ones draw from
// their Draw hook, transparent ones from the transparent pass, which runs after
// the opaque pass with blending on and no depth sorting.
#pragma once
#include <set>
#include <vector>

#include "ecs/Component.h"

class CameraComponent;

class IRenderableComponent : public Component {
public:
    enum RenderMode : int { Opaque = 0, Transparent = 1 };

    int renderMode = Opaque;
    // Transparent ones with this set draw after all the others (words over
    // the pictures they stand on, whatever order both were loaded in).
    bool drawnLast = false;

    // Opaque components draw here; transparent ones wait for TransparentPass.
    void Draw(CameraComponent* camera) override;
    // Camera of the pass, null in screen-space passes (nothing camera-bound then).
    virtual void DrawRenderable(CameraComponent* camera) {}
    // Leaves the transparent set before the entity goes.
    void OnDestroy() override;
    // Also leaves it when deleted without OnDestroy (an entity deleted directly).
    ~IRenderableComponent() override;
};

// The transparent components, by object address; not owned. The pass draws
// them in the order they became transparent, not in this set's order.
const std::set<IRenderableComponent*>& TransparentSet();

// The members in the order TransparentPass draws them.
const std::vector<IRenderableComponent*>& TransparentDrawOrder();

// Changes the mode and keeps the transparent set in step (a component is in it once).
void SetRenderMode(IRenderableComponent* renderable, int mode);

// Blending on; DrawRenderable of every member, in the order they joined (those
// drawnLast after the rest), that is enabled, active (itself
// and its ancestors) and whose entity's IsWorldSpace equals `worldSpace`;
// blending off. Render layers are not tested here.
void TransparentPass(CameraComponent* camera, bool worldSpace);
