// An off-screen render target: one texture per attachment location, made from
// a list of attachment descriptions. Construction faults throw.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "render/Texture.h"

class Framebuffer {
public:
    // Values are the OpenGL attachment enums.
    enum TextureAttachmentLocation : uint32_t {
        Color0 = 0x8CE0,  // GL_COLOR_ATTACHMENT0
        Color1 = 0x8CE1,
        Color2 = 0x8CE2,
        Depth = 0x8D00,   // GL_DEPTH_ATTACHMENT
        Stencil = 0x8D20, // GL_STENCIL_ATTACHMENT: refused
    };

    struct AttachmentDescription {
        uint32_t format;
        uint32_t type;
        TextureAttachmentLocation location;
    };

    struct Description {
        glm::ivec2 size{0, 0};
        std::vector<AttachmentDescription> attachments;
    };

    // When the textures of a framebuffer are made. By default all of them at
    // construction. A deferred framebuffer makes its attachments on its first
    // Bind, except those listed in onRequest, which only GetTexture makes:
    // memory for pixels nobody draws or reads is never taken. A texture made
    // late starts cleared (colour 0, depth 1).
    struct Deferral {
        bool untilBound = false;
        std::vector<TextureAttachmentLocation> onRequest;
    };

    // With the default attachments.
    explicit Framebuffer(glm::ivec2 size);
    // Throws std::runtime_error on a repeated location, a stencil attachment or
    // an incomplete (0 x 0) texture, after an Error line.
    explicit Framebuffer(const Description& description);
    // Deferred: the description is checked now, the textures made as `deferral` says.
    Framebuffer(const Description& description, const Deferral& deferral);
    // The other's layout and size with fresh textures; no pixels are copied.
    Framebuffer(const Framebuffer& other);
    Framebuffer(const Framebuffer& other, const Deferral& deferral);
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    // Binds it as GL_FRAMEBUFFER, draws into every colour attachment, sets the
    // viewport. Makes the attachments deferred until the first bind.
    void Bind();
    // The texture at a location (made now if it was deferred), or null.
    Texture* GetTexture(TextureAttachmentLocation location);
    // The texture at a location if it has been made, or null; never makes one.
    Texture* FindTexture(TextureAttachmentLocation location);
    // Whether the description lists the location (made or not).
    bool Describes(TextureAttachmentLocation location) const;
    // Lets go of every texture made so far (a window that closed shows none).
    // Each is made again, cleared, as its deferral says: on the next Bind, or
    // when asked for if it was made only on request.
    void ReleaseTextures();

    uint32_t id = 0xFFFFFFFFu;
    std::map<TextureAttachmentLocation, Texture> textures;
    glm::ivec2 size{0, 0};
    Description description;

private:
    void Create(const Deferral& deferral);
    // Makes the texture of one attachment and, when late, attaches and clears it.
    void MakeTexture(const AttachmentDescription& attachment, bool late);
    void MakeLate(std::vector<AttachmentDescription>& list);
    void SetDrawBuffersAndViewport();

    // Deferred attachments not made yet.
    std::vector<AttachmentDescription> pendingUntilBound;
    std::vector<AttachmentDescription> pendingOnRequest;
    // The locations made only on request, so a released one goes back there.
    std::vector<TextureAttachmentLocation> onRequest;
};

using AttachmentDescription = Framebuffer::AttachmentDescription;
using FramebufferDescription = Framebuffer::Description;

// RGBA bytes on colour 0, RGB floats on colours 1 and 2, float depth: every
// game window and the main render target.
const std::vector<AttachmentDescription>& DefaultAttachments();

// How game windows and the main target make their own framebuffers: every
// pass draws into colour 0 only and no effect reads the float colours, so
// those are made only when asked for; the rest on the first bind (a window
// never shown takes no pixel memory).
Framebuffer::Deferral RenderTargetDeferral();
// The main render target: the desktop is copied and the windows' images are
// laid into colour 0 with no depth test, and effects read colour 0 only, so
// its floats and its depth are made only when asked for.
Framebuffer::Deferral MainTargetDeferral();
// The ping-pong framebuffers of an effect chain: effects draw colour 0 with
// one quad and no depth test, so only colour 0 is made on the first bind.
Framebuffer::Deferral PingPongDeferral();
