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

// The root window's pixels only: false, and `out` untouched or partial, when
// there is no X display, the area is off the screen or the visual is not one
// we can convert.
bool CaptureRootWindow(int x, int y, int width, int height, std::vector<uint8_t>& out);

// Our own placeholder picture: a dusk gradient with a faint grid.
CaptureResult PlaceholderPicture(int width, int height);

// Whether every pixel of a bottom-up RGBA picture has red, green and blue
// below `threshold`: what a compositor's root window gives instead of the
// desktop.
bool IsNearlyBlack(const std::vector<uint8_t>& rgba, int threshold = 8);

// Turns rows of B, G, R, pad (top row first, `stride` bytes apart) into
// bottom-up R, G, B, 1.
void ConvertBgrxTopDownToRgbaBottomUp(const uint8_t* src, int width, int height, int stride,
                                      std::vector<uint8_t>& out);

// An XImage's pixel layout: bits per pixel (16, 24 or 32), whether its bytes
// are most significant first, and where red, green and blue sit in a pixel.
struct PixelMasks {
    int bitsPerPixel = 32;
    bool msbFirst = false;
    uint32_t red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
};
// Whether ConvertMaskedTopDownToRgbaBottomUp can read this layout: a known
// size, and three non-empty, contiguous masks.
bool CanConvert(const PixelMasks& masks);
// Turns rows of any such pixels (top row first, `stride` bytes apart) into
// bottom-up R, G, B, 1; each channel scaled to 8 bits with rounding, so 5 and
// 6 bit (565) and 10 bit (30-bit depth) channels reach 0 and 255.
void ConvertMaskedTopDownToRgbaBottomUp(const uint8_t* src, int width, int height, int stride,
                                        const PixelMasks& masks, std::vector<uint8_t>& out);
