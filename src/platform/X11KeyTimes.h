// The X server's own times of the key events waiting for the window library,
// read from the event queue (without taking anything from it) right before the
// library polls, and put on the library's clock. A tap that begins and ends
// between two frames then lasts as long as it really did.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/Backend.h"

struct _XDisplay;

class X11KeyTimes : public KeyTimeSource {
public:
    // The main window's X display and window; nothing is noted without them.
    // Sets the clocks side by side by a round trip to the server.
    X11KeyTimes(_XDisplay* display, unsigned long window);

    void BeforePoll() override;
    std::optional<double> TimeOf(int scancode, bool press) override;

    // Notes one event (what the queue scan does for each key event of the
    // window): server time in milliseconds, seen at `localNow` on the clock.
    void Note(int keycode, bool press, uint32_t serverMs, double localNow);

private:
    void Calibrate();
    void Seen(uint32_t serverMs, double localNow);

    struct Noted {
        int keycode;
        bool press;
        double serverSeconds;
    };

    _XDisplay* display;
    unsigned long window;
    std::deque<Noted> waiting;
    // The server's clock, unwrapped, and its least distance behind ours (an
    // event is seen at or after it happens, so the least is the truest).
    bool clockKnown = false;
    uint32_t lastServerMs = 0;
    double serverSeconds = 0.0;
    double offset = 0.0;
};
