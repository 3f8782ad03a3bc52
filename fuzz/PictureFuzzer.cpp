// Arbitrary bytes as a picture file, loaded into a texture as the resource
// cache does for a scene's pictures.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "render/Texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Texture texture(WriteFuzzInput(data, size, ".png"));
    return 0;
}
