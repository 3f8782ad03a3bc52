// Base of the full-screen effects run on a render target's chain: each reads
// the textures of one framebuffer and draws a new image into another.
#pragma once
#include <string>
#include <vector>

#include "render/Framebuffer.h"
#include "render/Material.h"

class IPostProcessAttachable;

class PostProcess {
public:
    PostProcess() = default;
    // The effect's material: "PostProcess.vert" with this fragment stage.
    explicit PostProcess(std::string fragmentFile);
    virtual ~PostProcess();

    // Source colour 0..2 on units 0..2 and depth on unit 3; the destination is
    // cleared and the material drawn over it with the shared quad.
    virtual void Apply(Framebuffer& source, Framebuffer& destination);
    virtual bool IsEnabled() { return enabled; }
    // Switches the effect on or off; the frame it works on changes with it.
    void SetEnabled(bool value);

    IPostProcessAttachable* owner = nullptr;
    // The source attachments the effect's program samples, bound on units 0..3
    // by location (colour 0..2, depth). An effect that reads colour 0 alone
    // names only it, so the source never has to make the others.
    std::vector<Framebuffer::TextureAttachmentLocation> inputs{Framebuffer::Color0, Framebuffer::Color1,
                                                               Framebuffer::Color2, Framebuffer::Depth};
    std::string fragmentFile;
    Material material;
    bool enabled = true;
};

// Gentler effects: the wave and the crack keep their shapes but lose their
// flashes. The effects read it when they draw; a change marks them.
void SetReduceFlashing(bool on);
bool ReduceFlashing();
