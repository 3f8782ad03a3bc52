#include "intro/LoadScene.h"

#include <string>

#include <GLFW/glfw3.h>

#include "base/Log.h"
#include "display/MainWindow.h"
#include "ecs/SceneLoader.h"

bool LoadScene(const ParsedSceneFile* parsed)
{
    // Components create GPU objects while they load.
    glfwMakeContextCurrent(GetMainWindow().window);
    std::string error;
    const bool loaded = parsed ? LoadParsedSceneFile(*parsed, error) : LoadSceneFile(CurrentScene().sceneFilePath, error);
    if (!loaded) {
        const bool stop = !error.empty() && error.back() == '.';
        Error(error + (stop ? " " : ". ") + "The game cannot start without its scene.");
        return false;
    }
    // The intro has already ended: it and the load run one after the other.
    Log("Done Loading. Waiting on intro thread");
    return true;
}
