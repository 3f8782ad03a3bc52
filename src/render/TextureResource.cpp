#include "render/TextureResource.h"

#include <fstream>

bool TextureResource::Load()
{
    const std::string path = "./Assets/" + name;
    std::ifstream probe(path, std::ios::in | std::ios::binary);
    if (!probe.is_open())
        return false;
    texture = std::make_unique<Texture>(path);
    probe.close();
    return true;
}
