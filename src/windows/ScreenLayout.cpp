#include "windows/ScreenLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Content sizes in texels (tools/scene/windows.py has the same table).
constexpr glm::ivec2 kTexels[kLayoutPlaces] = {{328, 200}, {256, 128}, {160, 96}, {240, 64}, {208, 72}};
constexpr const char* kNames[kLayoutPlaces] = {"GameWindow", "EMPWindow", "EMFWindow", "InventoryWindow", "Hint"};
// Texels between a frame and the screen's edge or another frame.
constexpr double kMargin = 2.0;

// Everything below is in texels of the screen being laid out, y down from
// the screen's top edge.
struct Frame {
    double left = 0, right = 0, bottom = 0, top = 0;
};

struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

class Planner {
public:
    Planner(glm::ivec2 screen, int texel, const FrameShape& shape)
        : w(static_cast<double>(screen.x) / texel), h(static_cast<double>(screen.y) / texel), shape(shape)
    {
    }

    // The frame around content of `size` texels, as FrameCorners makes it
    // (its border grows with the window's share of the screen).
    Frame FrameOf(glm::ivec2 size) const
    {
        const double cx = size.x / w, cy = size.y / h;
        const double sx = (cx / 2 + shape.border) * w / 2, sy = (cy / 2 + shape.border) * h / 2;
        return {shape.leftUV * sx, (1 - shape.rightUV) * sx, shape.bottomUV * sy, (1 - shape.topUV) * sy};
    }

    void Put(LayoutPlace place, double left, double top)
    {
        const size_t i = static_cast<size_t>(place);
        const glm::ivec2 size = kTexels[i];
        const Frame f = FrameOf(size);
        rects[i] = {left - f.left, top - f.top, left + size.x + f.right, top + size.y + f.bottom};
        centres[i] = glm::vec2(static_cast<float>((left + size.x / 2.0) / (w / 2) - 1),
                               static_cast<float>(1 - (top + size.y / 2.0) / (h / 2)));
    }

    // Every frame on the screen and no two overlapping (touching is fine).
    bool Fits() const
    {
        constexpr double slack = 1e-6;
        for (int i = 0; i < kLayoutPlaces; ++i) {
            const Rect& r = rects[i];
            if (r.left < -slack || r.top < -slack || r.right > w + slack || r.bottom > h + slack)
                return false;
            for (int j = i + 1; j < kLayoutPlaces; ++j) {
                const Rect& o = rects[j];
                const bool apart = r.right <= o.left + slack || o.right <= r.left + slack ||
                                   r.bottom <= o.top + slack || o.bottom <= r.top + slack;
                if (!apart)
                    return false;
            }
        }
        return true;
    }

    // The 16:9 layout of tools/scene/windows.py on any screen: the game
    // window bottom left, the tools in a column on its right (the EMP window
    // against the right edge), the hints above the game window.
    void Landscape()
    {
        const glm::ivec2 game = kTexels[0];
        const Frame g = FrameOf(game);
        const double gameLeft = std::ceil(kMargin + g.left);
        const double gameTop = h - std::ceil(kMargin + g.bottom) - game.y;
        Put(LayoutPlace::Game, gameLeft, gameTop);
        const double columnLeft = gameLeft + game.x + g.right + kMargin;
        const double columnMid = (columnLeft + w - kMargin) / 2;
        double top = 0.0;
        for (LayoutPlace tool : {LayoutPlace::Emp, LayoutPlace::Emf, LayoutPlace::Inventory}) {
            const glm::ivec2 size = kTexels[static_cast<size_t>(tool)];
            const Frame f = FrameOf(size);
            const double left = tool == LayoutPlace::Emp ? std::floor(w - kMargin - f.right - size.x)
                                                         : std::floor(columnMid - size.x / 2.0);
            const double contentTop = std::ceil(top + kMargin + f.top);
            Put(tool, left, contentTop);
            top = contentTop + size.y + f.bottom;
        }
        const glm::ivec2 hint = kTexels[static_cast<size_t>(LayoutPlace::Hint)];
        const Frame f = FrameOf(hint);
        Put(LayoutPlace::Hint, gameLeft, std::floor(gameTop - g.top - kMargin - f.bottom) - hint.y);
    }

    // Narrow screens: the game window on top, centred; below it the hint
    // place and the tools in rows, left to right.
    void Portrait()
    {
        const glm::ivec2 game = kTexels[0];
        const Frame g = FrameOf(game);
        const double gameTop = std::ceil(kMargin + g.top);
        Put(LayoutPlace::Game, std::floor((w - game.x) / 2), gameTop);
        double rowTop = gameTop + game.y + g.bottom + kMargin;
        double rowBottom = rowTop;
        double x = 0.0; // right edge of the row's last frame; 0 in an empty row
        for (LayoutPlace place : {LayoutPlace::Hint, LayoutPlace::Emp, LayoutPlace::Emf, LayoutPlace::Inventory}) {
            const glm::ivec2 size = kTexels[static_cast<size_t>(place)];
            const Frame f = FrameOf(size);
            if (x > 0.0 && x + kMargin + f.left + size.x + f.right > w - kMargin) {
                rowTop = rowBottom + kMargin;
                x = 0.0;
            }
            const double left = std::ceil(x + kMargin + f.left);
            const double top = std::ceil(rowTop + f.top);
            Put(place, left, top);
            x = left + size.x + f.right;
            rowBottom = std::max(rowBottom, top + size.y + f.bottom);
        }
    }

    std::array<glm::vec2, kLayoutPlaces> centres{};

private:
    double w, h;
    FrameShape shape;
    std::array<Rect, kLayoutPlaces> rects{};
};

} // namespace

bool LayoutPlaceNamed(std::string_view name, LayoutPlace& place)
{
    for (int i = 0; i < kLayoutPlaces; ++i)
        if (name == kNames[i]) {
            place = static_cast<LayoutPlace>(i);
            return true;
        }
    return false;
}

glm::ivec2 LayoutPlaceTexels(LayoutPlace place) { return kTexels[static_cast<size_t>(place)]; }

std::optional<ScreenLayout> LayOutScreenAt(glm::ivec2 screen, int texel, const FrameShape& frame)
{
    if (screen.x <= 0 || screen.y <= 0 || texel < 1)
        return std::nullopt;
    for (bool portrait : {false, true}) {
        Planner planner(screen, texel, frame);
        portrait ? planner.Portrait() : planner.Landscape();
        if (planner.Fits()) {
            ScreenLayout layout;
            layout.texel = texel;
            layout.fits = true;
            layout.portrait = portrait;
            layout.places = planner.centres;
            return layout;
        }
    }
    return std::nullopt;
}

ScreenLayout LayOutScreen(glm::ivec2 screen, const FrameShape& frame)
{
    if (screen.x <= 0 || screen.y <= 0)
        return ScreenLayout{};
    // No texel larger than lets the game window's content alone fit.
    const int largest = std::max(1, std::min(screen.x / kTexels[0].x, screen.y / kTexels[0].y));
    for (int texel = largest; texel >= 1; --texel)
        if (std::optional<ScreenLayout> layout = LayOutScreenAt(screen, texel, frame))
            return *layout;
    // Too small for the layout: one pixel a texel, the landscape places
    // (each window is then kept on the screen by itself).
    ScreenLayout layout;
    Planner planner(screen, 1, frame);
    planner.Landscape();
    layout.places = planner.centres;
    return layout;
}
