// Things that can be drawn into (the main window, game windows) and things that
// carry a chain of post effects.
#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "render/Framebuffer.h"
#include "render/PostProcess.h"

class IRenderTarget {
public:
    IRenderTarget();
    virtual ~IRenderTarget();
    // Binds the framebuffer, enables all its colour attachments, sets the viewport.
    void BindRenderTarget();
    std::unique_ptr<Framebuffer> framebuffer;
};

class IPostProcessAttachable {
public:
    IPostProcessAttachable();
    virtual ~IPostProcessAttachable();
    virtual void OnAttach() {}

    // The chain starts from `from` (the owner's own framebuffer); two ping-pong
    // framebuffers are made with its layout. Their colour textures are made
    // when an effect first draws into them, or now with `makeImagesNow`.
    void SetUpPostProcessing(Framebuffer* from, bool makeImagesNow = false);

    // Creates an effect of type T, owned by this chain, and appends it.
    template <class T, class... Args>
    T* AttachPostProcess(Args&&... args)
    {
        static_assert(std::is_base_of_v<PostProcess, T>, "post effects derive publicly from PostProcess");
        auto effect = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = effect.get();
        raw->owner = this;
        effects.push_back(std::move(effect));
        return raw;
    }

    // Applies the enabled effects in order, ping-ponging; returns the
    // framebuffer holding the final image (the source when none ran).
    Framebuffer* RunPostProcesses();

    Framebuffer* source = nullptr;
    std::vector<std::unique_ptr<PostProcess>> effects;
    std::unique_ptr<Framebuffer> pingPong[2];
};
