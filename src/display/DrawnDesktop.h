// The desktop the game draws itself where the player's own cannot be shown:
// the wallpaper scaled by a whole factor to cover the screen, desktop icons
// down the top-left and a taskbar along the bottom edge, composed for any
// size from three small pictures (drawn by tools/art/desktop.py).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kDrawnDesktopFolder = "Assets/";

// The whole-pixel scale of the icons and the taskbar on a screen this tall.
int DrawnDesktopScale(int screenHeight);

// Composes a width x height picture (RGBA, bottom row first, alpha 1) from the
// pictures in `folder`. False, with `whyNot` naming the picture, when one is
// missing or not the size the layout needs.
bool ComposeDrawnDesktop(int width, int height, std::vector<uint8_t>& out, std::string& whyNot,
                         const std::string& folder = kDrawnDesktopFolder);
