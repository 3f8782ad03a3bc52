/*
 * Reads a screen area from the X11 root window into a bottom-up RGBA buffer with alpha 1, or makes
 * a placeholder picture of the same size when it cannot. CaptureScreen calls CaptureRootWindow,
 * which checks the area against the root's size while X errors are swallowed, then tries a
 * shared-memory read and falls back to XGetImage. Both reads pass the XImage to ConvertImage,
 * which takes a direct BGRX copy or the mask-driven converter. A failed read is warned about once
 * per display, through its desktopReadFailureReported flag.
 */
#include "display/DesktopCapture.h"

// Before the X11 headers, whose macros (None) would break its declarations.
#include "display/GameDisplay.h"

#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include "base/Log.h"

namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

} // namespace

// A dusk gradient with a faint grid, so a missing capture still reads as a desktop.
CaptureResult PlaceholderPicture(int width, int height)
{
    CaptureResult result;
    result.width = width > 0 ? width : 0;
    result.height = height > 0 ? height : 0;
    result.pixels.assign(static_cast<size_t>(result.width) * result.height * 4, 0);
    for (int y = 0; y < result.height; ++y) {
        // The rows are stored bottom-up, so row 0 is the bottom and the colour brightens towards
        // the top. A one-row picture takes t = 0 so it never divides by zero. Example: height 3
        // gives blue 48, 73, 98, plus 16 on grid lines.
        const float t = result.height > 1 ? static_cast<float>(y) / (result.height - 1) : 0.0f;
        for (int x = 0; x < result.width; ++x) {
            uint8_t* p = &result.pixels[(static_cast<size_t>(y) * result.width + x) * 4];
            const bool grid = (x % 64 == 0) || (y % 64 == 0);
            p[0] = static_cast<uint8_t>(18 + 20 * t + (grid ? 10 : 0));
            p[1] = static_cast<uint8_t>(24 + 30 * t + (grid ? 14 : 0));
            p[2] = static_cast<uint8_t>(48 + 50 * t + (grid ? 16 : 0));
            p[3] = 1;
        }
    }
    return result;
}

namespace {

PixelMasks MasksOf(const XImage* image)
{
    PixelMasks masks;
    masks.bitsPerPixel = image->bits_per_pixel;
    masks.msbFirst = image->byte_order == MSBFirst;
    masks.red = static_cast<uint32_t>(image->red_mask);
    masks.green = static_cast<uint32_t>(image->green_mask);
    masks.blue = static_cast<uint32_t>(image->blue_mask);
    return masks;
}

// The common 24/32-bit layout takes the plain copy; anything else we can read
// goes through the masks.
bool ConvertImage(const XImage* image, int width, int height, std::vector<uint8_t>& out)
{
    const PixelMasks masks = MasksOf(image);
    const auto* data = reinterpret_cast<const uint8_t*>(image->data);
    // This fast path is 32-bit little-endian pixels with red, green and blue in the low three
    // bytes, which is B, G, R, pad in memory.
    if (masks.bitsPerPixel == 32 && !masks.msbFirst && masks.red == 0xFF0000 && masks.green == 0xFF00
        && masks.blue == 0xFF) {
        ConvertBgrxTopDownToRgbaBottomUp(data, width, height, image->bytes_per_line, out);
        return true;
    }
    if (!CanConvert(masks))
        return false;
    ConvertMaskedTopDownToRgbaBottomUp(data, width, height, image->bytes_per_line, masks, out);
    return true;
}

bool CaptureWithShm(Display* display, Window root, int x, int y, int width, int height, std::vector<uint8_t>& out)
{
    if (!XShmQueryExtension(display))
        return false;
    const int screen = DefaultScreen(display);
    XShmSegmentInfo info{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                    ZPixmap, nullptr, &info, width, height);
    if (!image)
        return false;
    bool ok = false;
    // The segment is sized from the image's own row stride, which may be more than width times
    // bytes per pixel.
    info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    if (info.shmid >= 0) {
        info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
        info.readOnly = False;
        if (info.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &info)) {
            XSync(display, False);
            if (XShmGetImage(display, root, image, x, y, AllPlanes))
                ok = ConvertImage(image, width, height, out);
            // The segment is detached and synced before shmdt, so the server has stopped using it
            // before this process unmaps it.
            XShmDetach(display, &info);
            XSync(display, False);
        }
        if (info.shmaddr && info.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(info.shmaddr);
        // IPC_RMID also runs when attaching failed, so no segment outlives the call.
        shmctl(info.shmid, IPC_RMID, nullptr);
    }
    // XDestroyImage frees the image's data, which here is the shared segment or a failed shmat
    // result, so the pointer is cleared first.
    image->data = nullptr;
    XDestroyImage(image);
    return ok;
}

bool CaptureWithGetImage(Display* display, Window root, int x, int y, int width, int height, std::vector<uint8_t>& out)
{
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool ok = ConvertImage(image, width, height, out);
    XDestroyImage(image);
    return ok;
}

} // namespace

void ConvertBgrxTopDownToRgbaBottomUp(const uint8_t* src, int width, int height, int stride,
                                      std::vector<uint8_t>& out)
{
    out.resize(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        // Output row 0 reads the last source row, which flips the picture to bottom-up. Example:
        // with height 4, source row 3 comes first.
        const uint8_t* in = src + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* dst = &out[static_cast<size_t>(row) * width * 4];
        for (int x = 0; x < width; ++x) {
            dst[4 * x + 0] = in[4 * x + 2];
            dst[4 * x + 1] = in[4 * x + 1];
            dst[4 * x + 2] = in[4 * x + 0];
            dst[4 * x + 3] = 1;
        }
    }
}

bool CanConvert(const PixelMasks& masks)
{
    if (masks.bitsPerPixel != 16 && masks.bitsPerPixel != 24 && masks.bitsPerPixel != 32)
        return false;
    // A mask that reaches above the largest pixel value, for example 0xFFFF for 16 bits, names
    // bits the pixel does not have.
    const uint64_t limit = masks.bitsPerPixel == 32 ? 0xFFFFFFFFull : (1ull << masks.bitsPerPixel) - 1;
    for (uint32_t mask : {masks.red, masks.green, masks.blue}) {
        if (mask == 0 || mask > limit)
            return false;
        // Contiguous: shifted down to bit 0, mask + 1 is a power of two.
        const uint64_t bits = mask >> __builtin_ctz(mask);
        // Example: 0x07E0 shifts to 0x3F, and 0x3F & 0x40 is 0, so it passes. 0x0F0F shifts to
        // 0xF0F, and 0xF0F & 0xF10 is not 0, so it fails.
        if ((bits & (bits + 1)) != 0)
            return false;
    }
    return true;
}

void ConvertMaskedTopDownToRgbaBottomUp(const uint8_t* src, int width, int height, int stride,
                                        const PixelMasks& masks, std::vector<uint8_t>& out)
{
    struct Channel {
        int shift;
        uint32_t max;
    };
    // Shift is the mask's lowest set bit and max is the mask moved down to bit 0; 0xF800 gives
    // shift 11 and max 31. The masks must have passed CanConvert, since a zero mask leaves ctz
    // undefined.
    auto channel = [](uint32_t mask) { return Channel{__builtin_ctz(mask), mask >> __builtin_ctz(mask)}; };
    const Channel channels[3] = {channel(masks.red), channel(masks.green), channel(masks.blue)};
    const int bytes = masks.bitsPerPixel / 8;
    out.resize(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        const uint8_t* in = src + static_cast<size_t>(height - 1 - row) * stride;
        uint8_t* dst = &out[static_cast<size_t>(row) * width * 4];
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = in + static_cast<size_t>(x) * bytes;
            uint32_t value = 0;
            for (int b = 0; b < bytes; ++b)
                value |= static_cast<uint32_t>(p[masks.msbFirst ? bytes - 1 - b : b]) << (8 * b);
            for (int c = 0; c < 3; ++c) {
                const uint64_t v = (value >> channels[c].shift) & channels[c].max;
                // Scales 0..max to 0..255, rounding to nearest. Example: for 5 bits, 31 gives
                // (7905 + 15) / 31 = 255 and 16 gives 4095 / 31 = 132.
                dst[4 * x + c] = static_cast<uint8_t>((v * 255 + channels[c].max / 2) / channels[c].max);
            }
            dst[4 * x + 3] = 1;
        }
    }
}

bool IsNearlyBlack(const std::vector<uint8_t>& rgba, int threshold)
{
    // Only whole pixels are read and alpha is ignored; an empty buffer counts as black.
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i] >= threshold || rgba[i + 1] >= threshold || rgba[i + 2] >= threshold)
            return false;
    }
    return true;
}

bool CaptureRootWindow(int x, int y, int width, int height, std::vector<uint8_t>& out)
{
    Display* display = glfwGetX11Display();
    if (!display || width <= 0 || height <= 0)
        return false;
    bool ok = false;
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    // Failed requests against the root must not end the process, and the previous handler is put
    // back afterwards.
    auto previous = XSetErrorHandler(IgnoreXError);
    // The check is written as remaining width and height, so x + width is never computed.
    if (XGetWindowAttributes(display, root, &attributes) && x >= 0 && y >= 0 && attributes.width - x >= width
        && attributes.height - y >= height) {
        ok = CaptureWithShm(display, root, x, y, width, height, out)
            || CaptureWithGetImage(display, root, x, y, width, height, out);
    }
    // Errors from the requests above are flushed while the ignoring handler is still installed.
    XSync(display, False);
    XSetErrorHandler(previous);
    return ok;
}

CaptureResult CaptureScreen(int x, int y, int width, int height)
{
    CaptureResult result;
    result.width = width > 0 ? width : 0;
    result.height = height > 0 ? height : 0;
    result.fromScreen = CaptureRootWindow(x, y, result.width, result.height, result.pixels);
    if (!result.fromScreen) {
        // The flag lives on the display, so repeated failures warn once.
        bool& reported = CurrentDisplay().desktopReadFailureReported;
        if (!reported) {
            Warning("Could not read the desktop; using a plain background instead");
            reported = true;
        }
        // This replaces the whole result, dropping anything a failed read left in pixels, and
        // fromScreen stays false.
        result = PlaceholderPicture(result.width, result.height);
    }
    return result;
}
