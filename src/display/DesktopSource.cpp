/*
 * Finds the game's background picture by trying the sources that DesktopSourceOrder lists for the
 * player's choice and the session, with each source writing into one DesktopRead. A source that
 * failed gives a reason. ReadDesktop logs that reason as a warning when the source answered with
 * something unusable, and as a plain line when the source was simply absent. Environment lookups
 * and the portal timeout come through DesktopSourceSeams. When every source fails, the placeholder
 * fills the read.
 */
#include "display/DesktopSource.h"

#include <sys/stat.h>

#include "base/Log.h"
#include "display/DesktopCapture.h"
#include "display/DrawnDesktop.h"
#include "display/ScreenshotPortal.h"
#include "display/StartupTimeline.h"

namespace {

bool IsSet(const DesktopSourceSeams& seams, const char* name)
{
    const char* value = seams.env(name);
    // A variable that is set but empty counts as unset.
    return value && *value;
}

// The game's area out of the portal's picture of the whole desktop layout,
// turned bottom-up with alpha 1. False when the area is not inside it.
bool CropPortalPicture(const PngPicture& picture, int x, int y, int width, int height, std::vector<uint8_t>& out)
{
    // Example: a 1920-wide area at x 1920 needs a picture at least 3840 wide.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > picture.width || y + height > picture.height)
        return false;
    out.resize(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        // Output row 0 takes the area's last picture row, which turns the picture bottom-up; each
        // pixel's fourth byte becomes 1.
        const uint8_t* in = picture.At(x, y + height - 1 - row);
        uint8_t* dst = &out[static_cast<size_t>(row) * width * 4];
        for (int i = 0; i < width; ++i) {
            dst[4 * i + 0] = in[4 * i + 0];
            dst[4 * i + 1] = in[4 * i + 1];
            dst[4 * i + 2] = in[4 * i + 2];
            dst[4 * i + 3] = 1;
        }
    }
    return true;
}

bool TryX11(DesktopRead& read, int x, int y, std::string& why)
{
    if (!CaptureRootWindow(x, y, read.width, read.height, read.pixels)) {
        why = "the X11 root window cannot be read";
        return false;
    }
    // A black root counts as no picture, so the next source is tried, and it gets only a plain log
    // line.
    if (IsNearlyBlack(read.pixels)) {
        why = "the X11 root window is black (a compositor keeps the desktop from it)";
        return false;
    }
    return true;
}

bool TryPortal(DesktopRead& read, int x, int y, const DesktopSourceSeams& seams, std::string& why, bool& faulty)
{
    PortalAnswer answer = TakePortalScreenshot(SessionBusAddress(seams), seams.portalTimeout);
    if (answer.outcome != PortalOutcome::Picture) {
        why = "the screenshot portal gave no picture: " + answer.why;
        // Only an unreadable file is faulty; the portal's other failures are logged plainly.
        faulty = answer.outcome == PortalOutcome::BadFile;
        return false;
    }
    if (!CropPortalPicture(answer.picture, x, y, read.width, read.height, read.pixels)) {
        why = "the screenshot portal's picture (" + std::to_string(answer.picture.width) + " x "
            + std::to_string(answer.picture.height) + ") does not hold the game's area";
        // The portal did answer, but with the wrong picture, so this gets a warning.
        faulty = true;
        return false;
    }
    return true;
}

} // namespace

const char* DesktopSourceName(DesktopSource source)
{
    switch (source) {
    case DesktopSource::X11Root:
        return "the X11 root window";
    case DesktopSource::Portal:
        return "the screenshot portal";
    case DesktopSource::Drawn:
        return "the drawn desktop";
    case DesktopSource::Placeholder:
        return "the plain placeholder";
    }
    // This is reached only for a value outside the enumerators.
    return "?";
}

std::vector<DesktopSource> DesktopSourceOrder(DesktopChoice choice, const DesktopSourceSeams& seams)
{
    // Game mode has no desktop behind the game, and no portal answers there.
    if (choice == DesktopChoice::Drawn || IsSet(seams, "GAMESCOPE_WAYLAND_DISPLAY"))
        return {DesktopSource::Drawn};
    const char* session = seams.env("XDG_SESSION_TYPE");
    // Through XWayland the root window is black or an error, never the desktop.
    if (IsSet(seams, "WAYLAND_DISPLAY") || (session && std::string(session) == "wayland"))
        return {DesktopSource::Portal, DesktopSource::Drawn};
    // On plain X11 the root comes first, then the portal for a black root, and the drawn desktop
    // last.
    return {DesktopSource::X11Root, DesktopSource::Portal, DesktopSource::Drawn};
}

std::string SessionBusAddress(const DesktopSourceSeams& seams)
{
    if (IsSet(seams, "DBUS_SESSION_BUS_ADDRESS"))
        return seams.env("DBUS_SESSION_BUS_ADDRESS");
    // Where systemd puts the user's bus when nobody exported its address.
    const char* runtime = seams.env("XDG_RUNTIME_DIR");
    // Only an absolute runtime directory is used, and only when its bus entry is a socket;
    // otherwise the address is empty.
    if (runtime && *runtime == '/') {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat st {};
        if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
            return "unix:path=" + socket;
    }
    return {};
}

DesktopRead ReadDesktop(DesktopChoice choice, int x, int y, int width, int height, const DesktopSourceSeams& seams)
{
    DesktopRead read;
    read.width = width > 0 ? width : 0;
    read.height = height > 0 ? height : 0;
    // Each source writes read.pixels itself, so what a failed source left is overwritten by the
    // next one or by the placeholder.
    for (DesktopSource source : DesktopSourceOrder(choice, seams)) {
        std::string why;
        bool ok = false;
        // A source that is not there is the normal case on many desktops and
        // gets a plain line; a source that gave something broken a warning.
        bool faulty = false;
        switch (source) {
        case DesktopSource::X11Root:
            ok = TryX11(read, x, y, why);
            break;
        case DesktopSource::Portal:
            ok = TryPortal(read, x, y, seams, why, faulty);
            break;
        case DesktopSource::Drawn:
            ok = ComposeDrawnDesktop(read.width, read.height, read.pixels, why, seams.drawnFolder);
            if (!ok)
                why = "the drawn desktop cannot be drawn: " + why;
            // This is set even on success, where it is unused; a compose that fails means the art
            // is missing or the wrong size.
            faulty = true;
            break;
        // DesktopSourceOrder never lists the placeholder, which is used after the loop.
        case DesktopSource::Placeholder:
            break;
        }
        // Every source that is tried marks a startup stage, whether it worked or not.
        MarkStartupStage(DesktopSourceName(source));
        if (ok) {
            read.source = source;
            Log(std::string("Desktop picture from ") + DesktopSourceName(source));
            return read;
        }
        if (faulty)
            Warning(why);
        else
            Log(why);
    }
    read.source = DesktopSource::Placeholder;
    // The placeholder is made at the clamped size, matching the width and height recorded above.
    read.pixels = PlaceholderPicture(read.width, read.height).pixels;
    Log(std::string("Desktop picture from ") + DesktopSourceName(read.source));
    return read;
}
