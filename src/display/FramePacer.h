// How long the frame loop waits after presenting a frame, so a game that has
// nothing new to show does not keep the processor busy. Owned by the main
// window; every frame ends through EndFrame, which calls PaceFrame.
//
// At the display's pace a frame is presented at most at the monitor's refresh
// rate: swap interval 1 where the driver honours it, and a sleep until the
// frame's time where it does not (Xvfb and software OpenGL never block in the
// swap). A swap that blocked leaves nothing to sleep. Minimised, or
// unfocused and paused, the loop wakes only about ten times a second, still
// polling events. Unlimited never waits.
#pragma once

#include "base/Settings.h"

class Backend;

class FramePacer {
public:
    // After the swap: sleeps through the backend until the next frame is due.
    // `idle`: nothing for the player to see or do; `refreshHz`: the
    // monitor's rate, 0 when unknown (then 60).
    void Wait(Backend& backend, bool idle, int refreshHz);

    FrameRateChoice choice = FrameRateChoice::Display;

private:
    bool started = false;
    double due = 0.0; // when the last frame was presented, or was meant to be
};

// The "frameRate" setting: the main window's pace and swap interval.
void SetFrameRateChoice(FrameRateChoice choice);
FrameRateChoice GetFrameRateChoice();
// The end of every frame, right after the swap.
void PaceFrame();
