#include "base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& reason, size_t maxBytes)
{
    contents.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        reason = "it is a directory";
        return false;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            ::close(fd);
            contents.clear();
            return false;
        }
        if (contents.size() + static_cast<size_t>(got) > maxBytes) {
            reason = "it is larger than " + std::to_string(maxBytes >> 20) + " MB";
            ::close(fd);
            contents.clear();
            return false;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}
