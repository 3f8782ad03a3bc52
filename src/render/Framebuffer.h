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

    // With the default attachments.
    explicit Framebuffer(glm::ivec2 size);
    // Throws std::runtime_error on a repeated location, a stencil attachment or
    // an incomplete (0 x 0) texture, after an Error line.
    explicit Framebuffer(const Description& description);
    // The other's layout and size with fresh textures; no pixels are copied.
    Framebuffer(const Framebuffer& other);
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    // Binds it as GL_FRAMEBUFFER, draws into every colour attachment, sets the viewport.
    void Bind();
    // The texture at a location, or null.
    Texture* GetTexture(TextureAttachmentLocation location);

    uint32_t id = 0xFFFFFFFFu;
    std::map<TextureAttachmentLocation, Texture> textures;
    glm::ivec2 size{0, 0};
    Description description;

private:
    void Create();
};

using AttachmentDescription = Framebuffer::AttachmentDescription;
using FramebufferDescription = Framebuffer::Description;

// RGBA bytes on colour 0, RGB floats on colours 1 and 2, float depth: every
// game window and the main render target.
const std::vector<AttachmentDescription>& DefaultAttachments();
