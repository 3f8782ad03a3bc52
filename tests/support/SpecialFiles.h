// Things that are not regular files, put where a loader expects one: a FIFO
// (which blocks a plain open until something writes to it), a listening
// socket, a device and a folder. Every loader's test runs the same table.
#pragma once
#include <string>
#include <vector>

struct SpecialFileCase {
    const char* name;   // "FIFO", "socket", "device", "folder"
    const char* reason; // the part of the log line that says what it is
};

const std::vector<SpecialFileCase>& SpecialFileCases();

// Replaces whatever is at `path` with the case's kind of file. False (with a
// test failure) when the system would not make it.
bool MakeSpecialFile(const SpecialFileCase& kind, const std::string& path);

// Removes it again (a folder with its contents).
void RemoveSpecialFile(const std::string& path);
