// Where the game's background picture comes from, tried in order until one
// gives a picture: the X11 root window (X11 sessions), the desktop portal's
// screenshot (Wayland sessions, or when the root is black), our drawn desktop
// (Steam Deck's game mode, the player's choice, or when nothing else
// answers), and last the plain placeholder. One log line names the source
// used and one says why each source before it gave nothing.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/Settings.h"

enum class DesktopSource { X11Root, Portal, Drawn, Placeholder };
const char* DesktopSourceName(DesktopSource source);

// What the chain reads from outside, replaceable by tests.
struct DesktopSourceSeams {
    // Environment lookup: null when the variable is not set.
    std::function<const char*(const char*)> env = [](const char* name) { return std::getenv(name); };
    std::chrono::milliseconds portalTimeout{10000};
    std::string drawnFolder = "Assets/";
};

// The sources to try, in order, for the player's choice and the session the
// environment describes (the placeholder comes after them all).
std::vector<DesktopSource> DesktopSourceOrder(DesktopChoice choice, const DesktopSourceSeams& seams);

// The session bus's address from the environment; empty when there is none.
std::string SessionBusAddress(const DesktopSourceSeams& seams);

struct DesktopRead {
    DesktopSource source = DesktopSource::Placeholder;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // RGBA, bottom row first, alpha 1
};

// The picture behind the game's area (x, y, width, height in screen
// coordinates) from the first source that gives one.
DesktopRead ReadDesktop(DesktopChoice choice, int x, int y, int width, int height,
                        const DesktopSourceSeams& seams = {});
