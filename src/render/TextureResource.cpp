#include "render/TextureResource.h"

#include <fstream>

#include "base/FileRead.h"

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
