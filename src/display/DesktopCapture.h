// Reads the X11 root window into the bottom-up RGBA buffer the renderer expects.
#pragma once
#include <cstdint>
#include <vector>

struct CaptureResult {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // RGBA, bottom row first, alpha 1
    bool fromScreen = false;     // false: our own placeholder picture
};

// Captures width x height pixels of the root window from (x, y). Where the root
// cannot be read it returns our own placeholder picture of that size.
CaptureResult CaptureScreen(int x, int y, int width, int height);

// Turns rows of B, G, R, pad (top row first, `stride` bytes apart) into
// bottom-up R, G, B, 1.
void ConvertBgrxTopDownToRgbaBottomUp(const uint8_t* src, int width, int height, int stride,
                                      std::vector<uint8_t>& out);
