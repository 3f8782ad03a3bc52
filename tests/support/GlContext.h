// The shared GL fixture: one hidden main window with its OpenGL 4.3 core
// context (Mesa llvmpipe under Xvfb), created once per test binary in the
// binary's display, which every test's engine shares (TestMain.cpp).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/MainWindow.h"

// Size of the hidden main window the tests draw into.
constexpr int kTestWindowWidth = 320;
constexpr int kTestWindowHeight = 240;

// Makes an engine context current for the rest of the process when none is
// (benchmarks; test binaries make a fresh one per test).
void EnsureEngineContext();

// Creates the window library, the hidden main window and the shared GPU
// resources on first call, and runs the engine's part of start-up
// (StartEngineParts) for the current engine on every call. Returns false (and
// the caller should skip) when there is no display.
bool EnsureGlContext();

// Base fixture for tests that draw: skips without a display.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
};

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgba& c);

// Reads one pixel of colour attachment 0 of a framebuffer (0 = the back buffer);
// (x, y) from the bottom-left corner.
Rgba ReadPixel(unsigned framebuffer, int x, int y);
// Reads a whole rectangle as RGBA bytes, bottom row first.
std::vector<uint8_t> ReadPixels(unsigned framebuffer, int x, int y, int w, int h);
// Writes bottom-up RGBA pixels as a PNG (top row first) for a human to look at.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgbaBottomUp, int w, int h);
// Colour distance used for tolerant comparisons.
int ColourDistance(const Rgba& a, const Rgba& b);

// The desktop as the game shows it: the screenshot's size and source with the
// desktop texture's pixels (the screenshot lets go of its own once uploaded).
DesktopScreenshot ShownDesktop();
// Puts `picture` on the desktop as a new read would: it becomes the
// screenshot and is uploaded into the desktop texture.
void ShowDesktop(const DesktopScreenshot& picture);
