#include "render/Framebuffer.h"

#include <stdexcept>
#include <string>

#include <GL/glew.h>

#include "base/Log.h"

namespace {

// Reused by every Bind: one thread draws, so one list is enough.
std::vector<GLenum> drawBufferList;

GLint FloatInternalFormat(uint32_t format)
{
    switch (format) {
    case GL_RGB: return GL_RGB16F;
    case GL_RGBA: return GL_RGBA16F;
    case 0x2002: return GL_R16F;
    default: return static_cast<GLint>(format);
    }
}

} // namespace

const std::vector<AttachmentDescription>& DefaultAttachments()
{
    static const std::vector<AttachmentDescription> list = {
        {GL_RGBA, GL_UNSIGNED_BYTE, Framebuffer::Color0},
        {GL_RGB, GL_FLOAT, Framebuffer::Color1},
        {GL_RGB, GL_FLOAT, Framebuffer::Color2},
        {0x2002, GL_FLOAT, Framebuffer::Depth},
    };
    return list;
}

Framebuffer::Framebuffer(glm::ivec2 framebufferSize) : Framebuffer(Description{framebufferSize, DefaultAttachments()})
{
}

Framebuffer::Framebuffer(const Description& from) : description(from) { Create(); }

Framebuffer::Framebuffer(const Framebuffer& other) : description(other.description) { Create(); }

Framebuffer::~Framebuffer()
{
    if (id != 0xFFFFFFFFu)
        glDeleteFramebuffers(1, &id);
}

void Framebuffer::Create()
{
    glGenFramebuffers(1, &id);
    try {
        for (const AttachmentDescription& attachment : description.attachments) {
            if (textures.count(attachment.location)) {
                Error("Some dumbass tried to create a framebuffer with 2 or more textures that bind to the same "
                      "Framebuffer::TextureAttachmentLocation: "
                      + std::to_string(static_cast<uint32_t>(attachment.location)));
                throw std::runtime_error("Read the console");
            }
            uint32_t format = attachment.format;
            GLint internal = static_cast<GLint>(attachment.format);
            switch (attachment.location) {
            case Color0:
            case Color1:
            case Color2:
                if (attachment.type == GL_FLOAT)
                    internal = FloatInternalFormat(format);
                break;
            case Depth:
                format = GL_DEPTH_COMPONENT;
                internal = GL_DEPTH_COMPONENT;
                break;
            case Stencil:
            default:
                throw std::runtime_error("Not implemented");
            }

            Texture& texture = textures[attachment.location];
            glGenTextures(1, &texture.id);
            texture.format = format;
            texture.internalFormat = internal;
            texture.type = attachment.type;
            texture.UploadPixels(nullptr, description.size, format, internal, attachment.type);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glBindTexture(GL_TEXTURE_2D, 0);
            glBindTexture(GL_TEXTURE_2D, texture.id);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        size = description.size;

        Bind();
        for (auto& [location, texture] : textures) {
            if (!texture.IsComplete()) {
                Error("Shit happened in Framebuffer Creation. Framebuffer has a Texture that is not complete and "
                      "cannot attach???");
                throw std::runtime_error(
                    "If this happened then idk hit me I allow it (Ven). logically it should never occur");
            }
            glFramebufferTexture2D(GL_FRAMEBUFFER, location, GL_TEXTURE_2D, texture.id, 0);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
    } catch (...) {
        // The destructor does not run for a half-made object; the textures go with the map.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glDeleteFramebuffers(1, &id);
        id = 0xFFFFFFFFu;
        throw;
    }
}

void Framebuffer::Bind()
{
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    drawBufferList.clear();
    for (const auto& [location, texture] : textures)
        if (location != Depth)
            drawBufferList.push_back(location);
    glNamedFramebufferDrawBuffers(id, static_cast<GLsizei>(drawBufferList.size()), drawBufferList.data());
    glViewport(0, 0, size.x, size.y);
}

Texture* Framebuffer::GetTexture(TextureAttachmentLocation location)
{
    auto found = textures.find(location);
    return found == textures.end() ? nullptr : &found->second;
}
