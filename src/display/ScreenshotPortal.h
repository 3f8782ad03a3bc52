// One non-interactive screenshot from the desktop portal
// (org.freedesktop.portal.Screenshot on the session bus): how Wayland
// desktops let a program see the desktop. GDBus from GLib does the talking,
// not libportal: it needs no library beyond GLib, lets us run a short
// main-loop context of our own with a deadline (the game never waits longer
// than it says), and is what libportal itself sits on.
#pragma once
#include <chrono>
#include <string>

#include "display/PngPicture.h"

enum class PortalOutcome { Picture, Absent, Cancelled, Other, NoAnswer, BadFile };

struct PortalAnswer {
    PortalOutcome outcome = PortalOutcome::Absent;
    PngPicture picture; // the whole desktop layout, top row first
    std::string why;    // for anything but Picture: one line's reason
};

// Asks the portal on the bus at `busAddress` (a D-Bus address; empty: there
// is no session bus) and waits at most `timeout` for its answer.
PortalAnswer TakePortalScreenshot(const std::string& busAddress, std::chrono::milliseconds timeout);

// Reads the picture a portal answered with and deletes that file. Only a
// local file:// URI of an absolute path without "." or ".." parts, naming a
// regular PNG file of the player's own (not a link), is read; only such a
// file is deleted, whether it decodes or not.
bool ReadPortalFile(const std::string& uri, PngPicture& picture, std::string& why);
