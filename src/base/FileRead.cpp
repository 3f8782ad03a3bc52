/*
 * Classifies what sits at a path and reads regular files whole, turning each failure into false
 * plus a one-line reason. ReadWholeFile goes through OpenRegularFile, which first asks
 * IsSpecialFile (through KindOfFile and KindOfMode) and then checks again with fstat on the opened
 * descriptor, so the kind that gets read is the kind that was actually opened. DescribeKind gives
 * the reason text for each kind that is not a regular file.
 */
#include "base/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

FileKind KindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    // Character and block devices share one kind and one reason.
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    return FileKind::Other;
}

const char* DescribeKind(FileKind kind)
{
    switch (kind) {
    case FileKind::Directory:
        return "it is a directory";
    case FileKind::Fifo:
        return "it is a FIFO, not a regular file";
    case FileKind::Socket:
        return "it is a socket, not a regular file";
    case FileKind::Device:
        return "it is a device, not a regular file";
    default:
        return "it is not a regular file";
    }
}

} // namespace

FileKind KindOfFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    return KindOfMode(info.st_mode);
}

bool IsSpecialFile(const std::string& path, std::string& reason)
{
    const FileKind kind = KindOfFile(path);
    // Missing and Unknown are left to the open below, whose errno text says why.
    if (kind == FileKind::Missing || kind == FileKind::Unknown || kind == FileKind::Regular)
        return false;
    reason = DescribeKind(kind);
    return true;
}

int OpenRegularFile(const std::string& path, std::string& reason)
{
    // Looked at before the open: opening some devices already does something.
    if (IsSpecialFile(path, reason))
        return -1;
    // Non-blocking, so a FIFO swapped in since the look above cannot hang us;
    // fstat then sees what was really opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (KindOfMode(info.st_mode) != FileKind::Regular) {
        reason = DescribeKind(KindOfMode(info.st_mode));
        ::close(fd);
        return -1;
    }
    // Once the descriptor is known to be a regular file, blocking mode comes back for the reads;
    // if F_GETFL fails, the flag stays.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool ReadWholeFile(const std::string& path, std::string& contents, std::string& reason, size_t maxBytes)
{
    contents.clear();
    const int fd = OpenRegularFile(path, reason);
    if (fd < 0)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            // A read cut short by a signal is retried, not treated as a failure.
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            ::close(fd);
            contents.clear();
            return false;
        }
        // Checked before appending, so contents never grows past maxBytes; with the default of 256
        // MiB the reason reads "larger than 256 MB" (268435456 >> 20).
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
