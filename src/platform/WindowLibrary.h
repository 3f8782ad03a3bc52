// The window library itself: started once per process, its errors logged.
#pragma once

// glfwInit and the error callback. Logs "GLFW Init", or says why nothing can
// run and returns false.
bool InitWindowLibrary();

// The library's error callback, public so tests can drive it.
void OnGlfwError(int code, const char* description);
