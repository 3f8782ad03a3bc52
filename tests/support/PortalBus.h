// A private session bus with the mock screenshot portal
// (tests/display/mock_portal.py) on it, for the portal tests and the
// desktop-source benchmark. Both processes are ended by their ids when the
// object goes, and the folder the mock writes into is removed.
#pragma once
#include <string>
#include <sys/types.h>

class PortalBus {
public:
    // mode: "picture", "cancelled", "other", "silent"; "none" starts the bus only.
    explicit PortalBus(const std::string& mode, int pictureWidth = 64, int pictureHeight = 48);
    ~PortalBus();
    PortalBus(const PortalBus&) = delete;
    PortalBus& operator=(const PortalBus&) = delete;

    // Empty when the bus or the mock could not be started (the reason in `error`).
    const std::string& Address() const { return address; }
    const std::string& Folder() const { return folder; }
    std::string error;

    // The mock's picture at (x, y), as mock_portal.py draws it.
    static void PicturePixel(int x, int y, unsigned char rgb[3]);

private:
    std::string address;
    std::string folder;
    pid_t busPid = -1;
    pid_t mockPid = -1;
};
