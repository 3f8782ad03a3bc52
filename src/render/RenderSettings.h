// The render layer's choices that a game (or a test) may change while it
// runs. One per engine, reached as Ctx().renderSettings: a test that changes
// one leaves the next test the defaults.
#pragma once

struct RenderSettings {
    // Text drawn with its per-glyph shortcuts (TextObject.h).
    bool textShortcuts = true;
    // How long OpenWithRetry keeps trying a locked file, in seconds.
    double fileOpenGiveUpSeconds = 2.0;
    // Keeping frames and window images while nothing on them changed
    // (DrawSignature.h: SetImageReuse, SetWindowImageKeeping).
    bool imageReuse = true;
    bool keepWindowImages = true;
    // The shock wave without its colour split and bright front, the cracked
    // screen without its glints (SetReduceFlashing, PostProcess.h).
    bool reduceFlashing = false;
};
