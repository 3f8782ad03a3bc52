#include "platform/X11KeyTimes.h"

#include <algorithm>

#include <GLFW/glfw3.h>
#include <X11/Xlib.h>

namespace {

struct Scan {
    X11KeyTimes* times;
    unsigned long window;
    double now;
};

// Called by the queue scan for every waiting event; never takes one.
Bool NoteKeyEvent(Display*, XEvent* event, XPointer argument)
{
    const Scan& scan = *reinterpret_cast<Scan*>(argument);
    if ((event->type == KeyPress || event->type == KeyRelease) && event->xkey.window == scan.window)
        scan.times->Note(static_cast<int>(event->xkey.keycode), event->type == KeyPress,
                         static_cast<uint32_t>(event->xkey.time), scan.now);
    return False;
}

Bool IsClockStamp(Display*, XEvent* event, XPointer argument)
{
    return event->type == PropertyNotify && event->xproperty.atom == *reinterpret_cast<Atom*>(argument);
}

} // namespace

X11KeyTimes::X11KeyTimes(_XDisplay* display_, unsigned long window_) : display(display_), window(window_)
{
    Calibrate();
}

// A property change comes back stamped with the server's time: seen within
// a round trip, it sets the two clocks side by side better than the first
// key event (seen up to a frame late) would.
void X11KeyTimes::Calibrate()
{
    if (!display || !window)
        return;
    Atom stamp = XInternAtom(display, "GLOOMCATCHER_CLOCK", False);
    XChangeProperty(display, window, stamp, stamp, 8, PropModeReplace, nullptr, 0);
    XFlush(display);
    const double asked = glfwGetTime();
    XEvent answer;
    // Bounded: a window that hears no property changes leaves the clocks to the key events.
    while (glfwGetTime() - asked < 0.2) {
        if (XCheckIfEvent(display, &answer, &IsClockStamp, reinterpret_cast<XPointer>(&stamp))) {
            Seen(static_cast<uint32_t>(answer.xproperty.time), glfwGetTime());
            return;
        }
        XSync(display, False);
    }
}

void X11KeyTimes::BeforePoll()
{
    // What the last polling did not claim is stale.
    waiting.clear();
    if (!display || !window)
        return;
    Scan scan{this, window, glfwGetTime()};
    XEvent none;
    XCheckIfEvent(display, &none, &NoteKeyEvent, reinterpret_cast<XPointer>(&scan));
}

void X11KeyTimes::Seen(uint32_t serverMs, double localNow)
{
    if (!clockKnown) {
        clockKnown = true;
        lastServerMs = serverMs;
        serverSeconds = 0.0;
        offset = localNow;
        return;
    }
    // Unsigned arithmetic keeps the 49-day wrap of the server's clock.
    serverSeconds += static_cast<int32_t>(serverMs - lastServerMs) / 1000.0;
    lastServerMs = serverMs;
    offset = std::min(offset, localNow - serverSeconds);
}

void X11KeyTimes::Note(int keycode, bool press, uint32_t serverMs, double localNow)
{
    Seen(serverMs, localNow);
    waiting.push_back({keycode, press, serverSeconds});
}

std::optional<double> X11KeyTimes::TimeOf(int scancode, bool press)
{
    // The library delivers events in queue order; a repeat it delivers as one
    // (a press while down) takes no time, so earlier notes of the key go.
    for (auto it = waiting.begin(); it != waiting.end(); ++it)
        if (it->keycode == scancode && it->press == press) {
            const double when = it->serverSeconds + offset;
            waiting.erase(std::remove_if(waiting.begin(), it + 1,
                                         [scancode](const Noted& n) { return n.keycode == scancode; }),
                          it + 1);
            return when;
        }
    return std::nullopt;
}
