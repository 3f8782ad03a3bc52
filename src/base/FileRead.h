// Reading a whole file without exceptions: a directory, a file that cannot be
// read or one larger than any file of ours gives false and the reason, so the
// caller can write one line naming the file. (Read through a stream, a
// directory throws out of the standard library.)
#pragma once
#include <cstddef>
#include <string>

inline constexpr size_t kMaxReadFileBytes = size_t(256) << 20;

// False with `reason` ("it is a directory", the system's error text, ...)
// when the file cannot be opened or read whole.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& reason,
                   size_t maxBytes = kMaxReadFileBytes);
