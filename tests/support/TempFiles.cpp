/*
 * Makes one temporary folder on the first call, registers its removal at exit, and joins names
 * onto it.
 */
#include "support/TempFiles.h"

#include <cstdlib>
#include <filesystem>

namespace {

std::string tempDir;

void RemoveTempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(tempDir, ignored);
}

} // namespace

std::string TempPath(const std::string& name)
{
    if (tempDir.empty()) {
        char pattern[] = "/tmp/gloomtestXXXXXX";
        // If the folder cannot be made, a path directly in /tmp is returned, and nothing removes
        // it at exit.
        if (!mkdtemp(pattern))
            return "/tmp/gloomtest-" + name;
        tempDir = pattern;
        std::atexit(RemoveTempDir);
    }
    return tempDir + "/" + name;
}
