#include "platform/WindowLibrary.h"

#include <string>

#include <GLFW/glfw3.h>

#include "base/Log.h"

bool InitWindowLibrary()
{
    if (!glfwInit()) {
        // Nothing can run without a display; stop here instead of carrying on
        // into a null window and context.
        Error("GLFW failed to init");
        return false;
    }
    Log("GLFW Init");
    glfwSetErrorCallback(&OnGlfwError);
    return true;
}

void OnGlfwError(int, const char* description)
{
    Error(std::string("[GLFW] > ") + (description ? description : "") + "\n");
}
