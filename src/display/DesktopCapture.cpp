#include "display/DesktopCapture.h"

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

// A dusk gradient with a faint grid, so a missing capture still reads as a desktop.
void FillPlaceholder(CaptureResult& result)
{
    result.pixels.assign(static_cast<size_t>(result.width) * result.height * 4, 0);
    for (int y = 0; y < result.height; ++y) {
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
    info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    if (info.shmid >= 0) {
        info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
        info.readOnly = False;
        if (info.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &info)) {
            XSync(display, False);
            if (XShmGetImage(display, root, image, x, y, AllPlanes) && image->bits_per_pixel == 32) {
                ConvertBgrxTopDownToRgbaBottomUp(reinterpret_cast<uint8_t*>(image->data), width, height,
                                                 image->bytes_per_line, out);
                ok = true;
            }
            XShmDetach(display, &info);
            XSync(display, False);
        }
        if (info.shmaddr && info.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(info.shmaddr);
        shmctl(info.shmid, IPC_RMID, nullptr);
    }
    image->data = nullptr;
    XDestroyImage(image);
    return ok;
}

bool CaptureWithGetImage(Display* display, Window root, int x, int y, int width, int height, std::vector<uint8_t>& out)
{
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool ok = image->bits_per_pixel == 32;
    if (ok)
        ConvertBgrxTopDownToRgbaBottomUp(reinterpret_cast<uint8_t*>(image->data), width, height,
                                         image->bytes_per_line, out);
    XDestroyImage(image);
    return ok;
}

} // namespace

void ConvertBgrxTopDownToRgbaBottomUp(const uint8_t* src, int width, int height, int stride,
                                      std::vector<uint8_t>& out)
{
    out.resize(static_cast<size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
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

CaptureResult CaptureScreen(int x, int y, int width, int height)
{
    CaptureResult result;
    result.width = width > 0 ? width : 0;
    result.height = height > 0 ? height : 0;
    Display* display = glfwGetX11Display();
    if (display && result.width > 0 && result.height > 0) {
        Window root = DefaultRootWindow(display);
        XWindowAttributes attributes{};
        auto previous = XSetErrorHandler(IgnoreXError);
        if (XGetWindowAttributes(display, root, &attributes) && x >= 0 && y >= 0
            && attributes.width - x >= result.width && attributes.height - y >= result.height) {
            result.fromScreen = CaptureWithShm(display, root, x, y, result.width, result.height, result.pixels)
                || CaptureWithGetImage(display, root, x, y, result.width, result.height, result.pixels);
        }
        XSync(display, False);
        XSetErrorHandler(previous);
    }
    if (!result.fromScreen) {
        static bool reported = false;
        if (!reported) {
            Warning("Could not read the desktop; using a plain background instead");
            reported = true;
        }
        FillPlaceholder(result);
    }
    return result;
}
