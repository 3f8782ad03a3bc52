#include "render/RenderTarget.h"

IRenderTarget::IRenderTarget() = default;
IRenderTarget::~IRenderTarget() = default;

void IRenderTarget::BindRenderTarget()
{
    if (framebuffer)
        framebuffer->Bind();
}

IPostProcessAttachable::IPostProcessAttachable() = default;
IPostProcessAttachable::~IPostProcessAttachable() = default;

void IPostProcessAttachable::SetUpPostProcessing(Framebuffer* from, bool makeImagesNow)
{
    source = from;
    // By default their textures are made when an effect first draws into
    // them: a chain that never runs (most windows have none) takes no pixel
    // memory.
    Framebuffer::Deferral deferral = PingPongDeferral();
    deferral.untilBound = !makeImagesNow;
    pingPong[0] = std::make_unique<Framebuffer>(*from, deferral);
    pingPong[1] = std::make_unique<Framebuffer>(*from, deferral);
}

Framebuffer* IPostProcessAttachable::RunPostProcesses()
{
    Framebuffer* input = source;
    Framebuffer* output = pingPong[1].get();
    int applied = 0;
    for (auto& effect : effects) {
        if (!effect->IsEnabled())
            continue;
        effect->Apply(*input, *output);
        ++applied;
        input = pingPong[applied % 2].get();
        output = pingPong[(applied + 1) % 2].get();
    }
    return applied == 0 ? source : pingPong[applied % 2].get();
}
