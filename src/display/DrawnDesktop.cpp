#include "display/DrawnDesktop.h"

#include <algorithm>

#include "display/PngPicture.h"

namespace {

// The layout of the pictures; tools/art/desktop.py draws them to match.
constexpr int kIconCell = 48;
constexpr int kIconGap = 8;
constexpr int kTaskbarWidth = 128, kTaskbarHeight = 16;
constexpr int kStartWidth = 48, kBarTileWidth = 16;
constexpr int kTrayX = kStartWidth + kBarTileWidth;

using Picture = PngPicture;

bool Load(const std::string& path, Picture& picture, std::string& whyNot)
{
    std::string reason;
    if (LoadPngFile(path, picture, reason))
        return true;
    whyNot = path + ": " + reason;
    return false;
}

// The composition, top row first, RGB plus alpha 1.
class Canvas {
public:
    Canvas(int w, int h, std::vector<uint8_t>& pixels) : width(w), height(h), out(pixels)
    {
        out.assign(static_cast<size_t>(w) * h * 4, 1);
    }

    // Draws the source rectangle (sx, sy, sw, sh) scaled by k with its top-left
    // at (dx, dy), over what is there where the source is opaque enough.
    void Blit(const Picture& src, int sx, int sy, int sw, int sh, int k, int dx, int dy)
    {
        const int x0 = std::max(0, dx), x1 = std::min(width, dx + sw * k);
        const int y0 = std::max(0, dy), y1 = std::min(height, dy + sh * k);
        for (int y = y0; y < y1; ++y) {
            uint8_t* row = &out[static_cast<size_t>(height - 1 - y) * width * 4];
            const int srcY = sy + (y - dy) / k;
            for (int x = x0; x < x1; ++x) {
                const uint8_t* s = src.At(sx + (x - dx) / k, srcY);
                if (s[3] == 0)
                    continue;
                uint8_t* d = &row[static_cast<size_t>(x) * 4];
                for (int c = 0; c < 3; ++c)
                    d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3]) + 127) / 255);
            }
        }
    }

    const int width, height;

private:
    std::vector<uint8_t>& out;
};

} // namespace

int DrawnDesktopScale(int screenHeight) { return std::max(1, screenHeight / 360); }

bool ComposeDrawnDesktop(int width, int height, std::vector<uint8_t>& out, std::string& whyNot,
                         const std::string& folder)
{
    Picture wallpaper, icons, taskbar;
    const std::string wallpaperPath = folder + "Desktop_Wallpaper.png";
    const std::string iconsPath = folder + "Desktop_Icons.png";
    const std::string taskbarPath = folder + "Desktop_Taskbar.png";
    if (!Load(wallpaperPath, wallpaper, whyNot) || !Load(iconsPath, icons, whyNot)
        || !Load(taskbarPath, taskbar, whyNot))
        return false;
    if (icons.height != kIconCell || icons.width % kIconCell != 0) {
        whyNot = iconsPath + ": not a row of 48 x 48 icons";
        return false;
    }
    if (taskbar.width != kTaskbarWidth || taskbar.height != kTaskbarHeight) {
        whyNot = taskbarPath + ": not 128 x 16";
        return false;
    }
    if (width <= 0 || height <= 0) {
        out.clear();
        return true;
    }

    Canvas canvas(width, height, out);
    // Cover at a whole factor, cropped about the centre, so its pixels stay square.
    const int cover = std::max((width + wallpaper.width - 1) / wallpaper.width,
                               (height + wallpaper.height - 1) / wallpaper.height);
    canvas.Blit(wallpaper, 0, 0, wallpaper.width, wallpaper.height, cover,
                (width - wallpaper.width * cover) / 2, (height - wallpaper.height * cover) / 2);

    const int k = DrawnDesktopScale(height);
    const int barTop = height - kTaskbarHeight * k;
    // Icons down the left edge, as many as fit above the taskbar.
    const int count = icons.width / kIconCell;
    for (int i = 0; i < count; ++i) {
        const int y = (kIconGap + i * (kIconCell + kIconGap)) * k;
        if (y + kIconCell * k > barTop)
            break;
        canvas.Blit(icons, i * kIconCell, 0, kIconCell, kIconCell, k, kIconGap * k, y);
    }

    for (int x = 0; x < width; x += kBarTileWidth * k)
        canvas.Blit(taskbar, kStartWidth, 0, kBarTileWidth, kTaskbarHeight, k, x, barTop);
    canvas.Blit(taskbar, 0, 0, kStartWidth, kTaskbarHeight, k, 0, barTop);
    // The tray only where it leaves the start button whole.
    const int trayX = width - (kTaskbarWidth - kTrayX) * k;
    if (trayX >= kStartWidth * k)
        canvas.Blit(taskbar, kTrayX, 0, kTaskbarWidth - kTrayX, kTaskbarHeight, k, trayX, barTop);
    return true;
}
