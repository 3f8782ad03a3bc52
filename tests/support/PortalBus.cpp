/*
 * Starts a private dbus-daemon and, unless the mode is "none", spawns the Python mock portal on
 * that bus, then waits for the mock to create a ready file in a fresh temporary folder. Any
 * failure leaves Address empty and puts the reason in error. The destructor ends both processes
 * and removes the folder, and PicturePixel gives each pixel's expected colour from its
 * coordinates.
 */
#include "support/PortalBus.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

#ifndef GLOOM_SOURCE_DIR
#error "GLOOM_SOURCE_DIR names the source tree (tests/CMakeLists.txt)"
#endif

PortalBus::PortalBus(const std::string& mode, int pictureWidth, int pictureHeight)
{
    char pattern[] = "/tmp/gloomportalXXXXXX";
    if (!mkdtemp(pattern)) {
        error = "no temporary folder";
        return;
    }
    folder = pattern;

    // With --print-address=1 and --print-pid=1 the daemon writes its address on the first line and
    // its process id on the second to the pipe, and --fork leaves it running after the command
    // returns.
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile", "r");
    if (!daemon) {
        error = "dbus-daemon cannot be started";
        return;
    }
    char line[512] = {};
    std::string busAddress;
    if (fgets(line, sizeof line, daemon)) {
        busAddress = line;
        while (!busAddress.empty() && (busAddress.back() == '\n' || busAddress.back() == '\r'))
            busAddress.pop_back();
    }
    if (fgets(line, sizeof line, daemon))
        busPid = static_cast<pid_t>(std::atoi(line));
    pclose(daemon);
    // atoi gives 0 for a line that is not a number, so a bad id line ends up here too.
    if (busAddress.empty() || busPid <= 0) {
        error = "dbus-daemon gave no address or process id";
        return;
    }
    if (mode == "none") {
        address = busAddress;
        return;
    }

    const std::string script = std::string(GLOOM_SOURCE_DIR) + "/tests/display/mock_portal.py";
    const std::string width = std::to_string(pictureWidth), height = std::to_string(pictureHeight);
    const char* argv[] = {"/usr/bin/python3", script.c_str(), mode.c_str(), folder.c_str(),
                          width.c_str(), height.c_str(), nullptr};
    // The mock's environment: ours with the private bus.
    std::vector<std::string> env;
    // Every variable is copied except an existing DBUS_SESSION_BUS_ADDRESS, so the mock can only
    // reach the private bus.
    for (char** e = environ; *e; ++e) {
        if (std::string(*e).rfind("DBUS_SESSION_BUS_ADDRESS=", 0) != 0)
            env.emplace_back(*e);
    }
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + busAddress);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&mockPid, argv[0], nullptr, nullptr, const_cast<char**>(argv), envp.data()) != 0) {
        mockPid = -1;
        error = "the mock portal cannot be started";
        return;
    }
    // Polls every 20 ms. If waitpid with WNOHANG reports the mock as exited, it stopped early.
    // After 30 s the constructor gives up but keeps mockPid, so the destructor still ends it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(folder + "/ready")) {
        int status = 0;
        if (waitpid(mockPid, &status, WNOHANG) == mockPid) {
            mockPid = -1;
            error = "the mock portal stopped before it was ready";
            return;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            error = "the mock portal was not ready within 30 s";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    address = busAddress;
}

PortalBus::~PortalBus()
{
    if (mockPid > 0) {
        kill(mockPid, SIGTERM);
        // The bus daemon forked away from the popen command, so it is not this process's child: it
        // is only signalled, never waited for.
        waitpid(mockPid, nullptr, 0);
    }
    if (busPid > 0)
        kill(busPid, SIGTERM);
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

void PortalBus::PicturePixel(int x, int y, unsigned char rgb[3])
{
    // Example: (40, 30) gives (280 & 255, 150, 210) = (24, 150, 210); the & 255 wraps each
    // channel.
    rgb[0] = static_cast<unsigned char>((x * 7) & 255);
    rgb[1] = static_cast<unsigned char>((y * 5) & 255);
    rgb[2] = static_cast<unsigned char>(((x + y) * 3) & 255);
}
