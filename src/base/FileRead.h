// Reading a whole file without exceptions: a directory, a FIFO, a socket or a
// device in the file's place, a file that cannot be read or one larger than
// any file of ours gives false and the reason, so the caller can write one
// line naming the file. (Read through a stream, a directory throws out of the
// standard library and a FIFO blocks the game until something writes to it.)
#pragma once
#include <cstddef>
#include <string>

inline constexpr size_t kMaxReadFileBytes = size_t(256) << 20;

// Unknown: it could not be looked at (no permission on a folder on the way);
// opening it tells why.
enum class FileKind { Missing, Unknown, Regular, Directory, Fifo, Socket, Device, Other };

// What is at `path`, following links (a link to nowhere is Missing).
FileKind KindOfFile(const std::string& path);

// Whether something other than a regular file is at `path`; true with the
// reason ("it is a FIFO", ...). Checked before any open that could block.
bool IsSpecialFile(const std::string& path, std::string& reason);

// False with `reason` ("it is a directory", the system's error text, ...)
// when the file cannot be opened or read whole. Only regular files are read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string& reason,
                   size_t maxBytes = kMaxReadFileBytes);

// Opens `path` for reading without blocking and returns the descriptor, or -1
// with `reason` when it cannot be opened or is not a regular file.
int OpenRegularFile(const std::string& path, std::string& reason);
