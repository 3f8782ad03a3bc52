// Arbitrary bytes as a sprite animation clip file, read as the resource cache
// reads a clip on first use.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "render/AnimationResource.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimationResource clip(WriteFuzzInput(data, size, ".json"));
    clip.Load();
    for (int i = 0; i < static_cast<int>(clip.keyFrames.size()); ++i)
        clip.GetFrameTexture(i);
    return 0;
}
