// Where the desktop's windows start on a screen of any shape, and how many
// screen pixels a texel takes there. Every picture is drawn on a grid of
// texels; a texel is a whole number of pixels, the largest for which the
// layout fits: the game window, the tool windows (EMP, EMF, inventory, in
// that order) and the hint place all wholly on the screen, frames included,
// none overlapping another. Landscape screens put the game window bottom
// left, the tools in a column on its right and the hints above it (the 16:9
// look of tools/scene/windows.py, which this reproduces there exactly);
// where that does not fit, the game window goes on top and the others in
// rows below it. The content sizes are the scene's (tests compare them).
// A screen too small for the layout even at one pixel a texel (such as
// 320 x 240) has no layout: its windows keep their share of the screen.
#pragma once
#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

// The places the layout fills, in the order of `ScreenLayout::places`.
enum class LayoutPlace { Game, Emp, Emf, Inventory, Hint, Count };
constexpr int kLayoutPlaces = static_cast<int>(LayoutPlace::Count);

// "GameWindow", "EMPWindow", "EMFWindow", "InventoryWindow", "Hint": the
// scene's "layoutPlace" values. False for any other text.
bool LayoutPlaceNamed(std::string_view name, LayoutPlace& place);
// Content size in texels of what stands at a place.
glm::ivec2 LayoutPlaceTexels(LayoutPlace place);

// The window frame's shape, as GameWindowManager draws and hits it: border
// fractions of the frame picture and the border size, in normalised units.
struct FrameShape {
    float leftUV = 0.03125f, bottomUV = 0.03906f, rightUV = 0.963125f, topUV = 0.921875f;
    float border = 0.86f;
};

struct ScreenLayout {
    int texel = 1;         // screen pixels per texel
    bool fits = false;     // false: even one pixel a texel is too big; the places are a best try
    bool portrait = false; // the game window on top, the others below it
    // Content centres in normalised screen coordinates (x right, y up), by LayoutPlace.
    std::array<glm::vec2, kLayoutPlaces> places{};
    glm::vec2 Place(LayoutPlace place) const { return places[static_cast<size_t>(place)]; }
};

ScreenLayout LayOutScreen(glm::ivec2 screen, const FrameShape& frame = FrameShape{});
// The layout at exactly `texel` pixels a texel, landscape tried first; none
// when neither arrangement fits.
std::optional<ScreenLayout> LayOutScreenAt(glm::ivec2 screen, int texel, const FrameShape& frame = FrameShape{});
