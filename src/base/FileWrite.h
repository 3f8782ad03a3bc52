// Writing a whole file so that a reader never sees half of it: the text goes
// to a temporary file beside it, which then replaces the file in one rename.
// A crash or a full disk on the way leaves the old file as it was.
#pragma once
#include <string>

// Makes the file's folder when needed. False with `reason` (the system's
// error text) when the file could not be replaced; the old one then stands.
bool ReplaceFileWith(const std::string& path, const std::string& text, std::string& reason);
