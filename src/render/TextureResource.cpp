#include "render/TextureResource.h"

#include <fstream>

#include <GL/glew.h>

#include "base/FileRead.h"
#include "resources/ResourceCache.h"

bool TextureResource::Load()
{
    const std::string path = "./Assets/" + name;
    // A folder, FIFO, socket or device is not opened here (a FIFO would block
    // the open): the texture refuses it with a line naming it and shows the
    // default picture.
    std::string special;
    if (!IsSpecialFile(path, special)) {
        std::ifstream probe(path, std::ios::in | std::ios::binary);
        if (!probe.is_open())
            return false;
    }
    texture = std::make_unique<Texture>(path);
    return true;
}

void SetNearestFilterOnCachedTextures()
{
    for (auto& [name, resource] : ResourceCache()) {
        auto* textureResource = dynamic_cast<TextureResource*>(resource.get());
        if (!textureResource || !textureResource->texture)
            continue;
        glBindTexture(GL_TEXTURE_2D, textureResource->texture->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}
