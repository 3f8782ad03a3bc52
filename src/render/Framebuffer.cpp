/*
 * Builds an OpenGL framebuffer from a Description, a size and a list of attachments, and keeps one
 * texture per attachment location in `textures`. Create makes each texture at once or defers it. A
 * deferred texture waits in pendingUntilBound, made at the next Bind, or in pendingOnRequest, made
 * only when GetTexture asks. A texture made late is attached and cleared on the spot, and the
 * caller's texture state is kept. ReleaseTextures hands made textures back to the pending lists,
 * so the next Bind or GetTexture remakes them at the described size.
 */
#include "render/Framebuffer.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include <GL/glew.h>

#include "base/Log.h"

namespace {

GLint FloatInternalFormat(uint32_t format)
{
    // Float attachments get 16-bit float storage for the three listed formats; any other format
    // serves as its own internal format.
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
    // Built once and returned by reference: 8-bit RGBA colour 0, float RGB colours 1 and 2, and
    // depth.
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

// Colour 0 and depth wait for the first Bind; colours 1 and 2 wait until GetTexture asks for them.
Framebuffer::Deferral RenderTargetDeferral() { return {true, {Framebuffer::Color1, Framebuffer::Color2}}; }

Framebuffer::Deferral MainTargetDeferral()
{
    // Only colour 0 is made at the first Bind; the other three wait for GetTexture.
    // PingPongDeferral returns the same.
    return {true, {Framebuffer::Color1, Framebuffer::Color2, Framebuffer::Depth}};
}

Framebuffer::Deferral PingPongDeferral()
{
    return {true, {Framebuffer::Color1, Framebuffer::Color2, Framebuffer::Depth}};
}

Framebuffer::Framebuffer(const Description& from) : description(from) { Create({}); }

Framebuffer::Framebuffer(const Description& from, const Deferral& deferral) : description(from) { Create(deferral); }

// A copy gets the same description and freshly made textures; no pixels are carried over.
Framebuffer::Framebuffer(const Framebuffer& other) : description(other.description) { Create({}); }

Framebuffer::Framebuffer(const Framebuffer& other, const Deferral& deferral) : description(other.description)
{
    Create(deferral);
}

Framebuffer::~Framebuffer()
{
    // 0xFFFFFFFF is the id Create leaves after a failure, when there is no framebuffer to delete.
    if (id != 0xFFFFFFFFu)
        glDeleteFramebuffers(1, &id);
}

void Framebuffer::MakeTexture(const AttachmentDescription& attachment, bool late)
{
    uint32_t format = attachment.format;
    GLint internal = static_cast<GLint>(attachment.format);
    // Depth ignores the described format and always uses GL_DEPTH_COMPONENT.
    if (attachment.location == Depth) {
        format = GL_DEPTH_COMPONENT;
        internal = GL_DEPTH_COMPONENT;
    } else if (attachment.type == GL_FLOAT) {
        internal = FloatInternalFormat(format);
    }
    // Made late, in the middle of someone's drawing: their texture binding and
    // unpack alignment stay as they were.
    GLint boundTexture = 0, unpackAlignment = 4;
    if (late) {
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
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
    if (!late)
        return;
    // What the frame's clear would have left in it had it been there all along.
    glNamedFramebufferTexture(id, attachment.location, texture.id, 0);
    // The named attach leaves the currently bound framebuffer alone. Depth is cleared to 1.0, the
    // far value, and colours to zeros, since null clear data means zero.
    if (attachment.location == Depth) {
        const float far = 1.0f;
        glClearTexImage(texture.id, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &far);
    } else {
        glClearTexImage(texture.id, 0, format, attachment.type, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
}

void Framebuffer::MakeLate(std::vector<AttachmentDescription>& list)
{
    // Emptied first: making a texture never comes back here.
    std::vector<AttachmentDescription> todo;
    todo.swap(list);
    for (const AttachmentDescription& attachment : todo)
        MakeTexture(attachment, true);
}

void Framebuffer::Create(const Deferral& deferral)
{
    // Kept so ReleaseTextures can return each released texture to the list it was deferred to.
    onRequest = deferral.onRequest;
    glGenFramebuffers(1, &id);
    try {
        std::vector<TextureAttachmentLocation> seen;
        for (const AttachmentDescription& attachment : description.attachments) {
            // A location listed twice, or any location other than colours 0 to 2 and depth,
            // throws; the catch below deletes the framebuffer first.
            if (std::find(seen.begin(), seen.end(), attachment.location) != seen.end()) {
                Error("Some dumbass tried to create a framebuffer with 2 or more textures that bind to the same "
                      "Framebuffer::TextureAttachmentLocation: "
                      + std::to_string(static_cast<uint32_t>(attachment.location)));
                throw std::runtime_error("Read the console");
            }
            seen.push_back(attachment.location);
            switch (attachment.location) {
            case Color0:
            case Color1:
            case Color2:
            case Depth:
                break;
            case Stencil:
            default:
                throw std::runtime_error("Not implemented");
            }
            // The on-request list wins over untilBound: an attachment named in the deferral's list
            // waits for GetTexture even when everything else waits for Bind.
            const bool onRequest = std::find(deferral.onRequest.begin(), deferral.onRequest.end(),
                                             attachment.location)
                                   != deferral.onRequest.end();
            if (onRequest)
                pendingOnRequest.push_back(attachment);
            else if (deferral.untilBound)
                pendingUntilBound.push_back(attachment);
            else
                MakeTexture(attachment, false);
        }
        size = description.size;
        // Only a size above zero on both axes may have deferred textures; otherwise Create throws.
        if (description.size.x <= 0 || description.size.y <= 0) {
            if (!pendingUntilBound.empty() || !pendingOnRequest.empty()) {
                // A deferred texture of no size could not be attached later either.
                Error("Shit happened in Framebuffer Creation. Framebuffer has a Texture that is not complete and "
                      "cannot attach???");
                throw std::runtime_error(
                    "If this happened then idk hit me I allow it (Ven). logically it should never occur");
            }
        }

        // Eagerly made textures attach as always: Bind, then every one in location order.
        SetDrawBuffersAndViewport();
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
        // The id is set to the value the destructor skips, so the freed name is never deleted
        // twice.
        glDeleteFramebuffers(1, &id);
        id = 0xFFFFFFFFu;
        throw;
    }
}

void Framebuffer::SetDrawBuffersAndViewport()
{
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    // On the stack: every Bind would otherwise allocate. A framebuffer has at
    // most one texture per attachment location.
    std::array<GLenum, 8> drawBuffers{};
    GLsizei count = 0;
    // Every made colour texture goes into the draw list and depth never does; deferred textures
    // not yet made are left out. With colour 1 alone, fragment output 0 lands in colour 1.
    for (const auto& [location, texture] : textures)
        if (location != Depth && count < static_cast<GLsizei>(drawBuffers.size()))
            drawBuffers[static_cast<size_t>(count++)] = location;
    glNamedFramebufferDrawBuffers(id, count, drawBuffers.data());
    // The viewport always covers the whole framebuffer from the origin.
    glViewport(0, 0, size.x, size.y);
}

void Framebuffer::Bind()
{
    // Made first, so their locations are in the draw-buffer list set next.
    if (!pendingUntilBound.empty())
        MakeLate(pendingUntilBound);
    SetDrawBuffersAndViewport();
}

Texture* Framebuffer::GetTexture(TextureAttachmentLocation location)
{
    if (Texture* made = FindTexture(location))
        return made;
    // The until-bound list is searched before the on-request list, and only the texture asked for
    // is made. A location that is not described gives null.
    for (std::vector<AttachmentDescription>* pending : {&pendingUntilBound, &pendingOnRequest}) {
        auto wanted = std::find_if(pending->begin(), pending->end(),
                                   [&](const AttachmentDescription& a) { return a.location == location; });
        if (wanted == pending->end())
            continue;
        const AttachmentDescription attachment = *wanted;
        pending->erase(wanted);
        MakeTexture(attachment, true);
        return FindTexture(location);
    }
    return nullptr;
}

Texture* Framebuffer::FindTexture(TextureAttachmentLocation location)
{
    auto found = textures.find(location);
    return found == textures.end() ? nullptr : &found->second;
}

bool Framebuffer::Describes(TextureAttachmentLocation location) const
{
    // Answers from the description, so it is also true for a texture still deferred or released.
    return std::any_of(description.attachments.begin(), description.attachments.end(),
                       [&](const AttachmentDescription& a) { return a.location == location; });
}

void Framebuffer::ReleaseTextures()
{
    if (textures.empty())
        return;
    // Walks the description rather than the map, so each made texture finds its attachment entry
    // to queue again. Textures that were made eagerly go to pendingUntilBound and come back at the
    // next Bind.
    for (const AttachmentDescription& attachment : description.attachments) {
        if (!FindTexture(attachment.location))
            continue;
        // Detached first: a deleted texture still attached to a framebuffer
        // that is not bound keeps its storage.
        glNamedFramebufferTexture(id, attachment.location, 0, 0);
        const bool requested = std::find(onRequest.begin(), onRequest.end(), attachment.location) != onRequest.end();
        (requested ? pendingOnRequest : pendingUntilBound).push_back(attachment);
    }
    // After this, FindTexture finds nothing, so Bind or GetTexture remakes each texture at the
    // description's size.
    textures.clear();
}
