/*
 * Reaches the name-to-resource table kept in the GPU resources, and gives every cached texture
 * nearest filtering.
 */
#include "render/ResourceCache.h"

#include <GL/glew.h>

#include "render/GpuResources.h"
#include "render/Texture.h"
#include "render/TextureResource.h"

ResourceMap& ResourceCache() { return Gpu().resources; }

void SetNearestFilterOnCachedTextures()
{
    for (auto& [name, resource] : ResourceCache()) {
        // Entries of any other kind, and texture resources that hold no texture, are skipped.
        auto* textureResource = dynamic_cast<TextureResource*>(resource.get());
        if (!textureResource || !textureResource->texture)
            continue;
        glBindTexture(GL_TEXTURE_2D, textureResource->texture->id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // Unbinding afterwards leaves no cached texture bound on the active unit.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
}
