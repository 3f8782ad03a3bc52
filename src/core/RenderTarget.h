// Things that can be drawn into (the main window, game windows) and things that
// carry a chain of post effects.
#pragma once
#include <memory>
#include <vector>

class Framebuffer;
class PostProcess;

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
    Framebuffer* source = nullptr;
    std::vector<std::unique_ptr<PostProcess>> effects;
    std::unique_ptr<Framebuffer> pingPong[2];
};
