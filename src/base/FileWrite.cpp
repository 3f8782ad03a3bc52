/*
 * Replaces a file by writing a temporary copy beside it and renaming that copy over it.
 */
#include "base/FileWrite.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

#include "base/AppData.h"

bool ReplaceFileWith(const std::string& path, const std::string& text, std::string& reason)
{
    const size_t slash = path.rfind('/');
    CreateDirectoryWithParents(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
    // The process id keeps two running processes from sharing one temporary; the same folder keeps
    // the rename within one file system.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    reason = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
}
