// Readable names of GLFW key codes, for the log: the code's low byte written
// as a character gave NUL and control bytes for keys such as Escape or Left.
#pragma once
#include <string>

// "W", "7", "Left", "Escape", "F12", "Keypad 3", "Right Control", ...; a code
// GLFW gives no key constant reads "Key 123".
std::string KeyName(int key);
