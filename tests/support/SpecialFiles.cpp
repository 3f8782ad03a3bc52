/*
 * Builds each kind in a fixed four-entry table at a given path, after first clearing whatever was
 * there. If the system refuses, it records a gtest failure with the system's error text and
 * returns false.
 */
#include "support/SpecialFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

const std::vector<SpecialFileCase>& SpecialFileCases()
{
    static const std::vector<SpecialFileCase> cases = {
        {"FIFO", "it is a FIFO"},
        {"socket", "it is a socket"},
        {"device", "it is a device"},
        {"folder", "it is a directory"},
    };
    return cases;
}

bool MakeSpecialFile(const SpecialFileCase& kind, const std::string& path)
{
    RemoveSpecialFile(path);
    const std::string name = kind.name;
    if (name == "FIFO") {
        if (::mkfifo(path.c_str(), 0644) == 0)
            return true;
    } else if (name == "socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a fixed array that must also hold the terminating zero, hence >= rather than
        // >.
        if (path.size() >= sizeof address.sun_path) {
            ADD_FAILURE() << "socket path too long: " << path;
            return false;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Bound and then closed: the socket file stays, nothing listens.
        const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        if (made)
            return true;
    } else if (name == "device") {
        // Making a device node needs root; a link to one is seen as the device.
        if (::symlink("/dev/zero", path.c_str()) == 0)
            return true;
    } else if (name == "folder") {
        std::error_code ec;
        // create_directory returns false for an existing directory, but the removal at the start
        // means the path is normally free.
        if (std::filesystem::create_directory(path, ec))
            return true;
    }
    ADD_FAILURE() << "could not make a " << name << " at " << path << ": " << std::strerror(errno);
    return false;
}

void RemoveSpecialFile(const std::string& path)
{
    std::error_code ec;
    // remove_all takes a directory's contents with it and removes a symlink itself rather than its
    // target, so /dev/zero is left alone. Errors, such as there being nothing at the path, are
    // ignored.
    std::filesystem::remove_all(path, ec);
}
