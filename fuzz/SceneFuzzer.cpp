// Arbitrary bytes as the scene file: read and parsed, both passes, the build,
// then the scene cleared, as a start-up and a restart do.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzInput(data, size, ".json");
    std::string error;
    LoadSceneFile(path, error);
    ClearScene();
    return 0;
}
