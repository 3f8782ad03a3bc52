// The screen the game shows before the scene loads: the darkened desktop, the
// intro script (splash pictures, then the console), a throbber and the hint
// "Press space to skip!". It has its own frame loop, which ends when the
// script is over or Space is down.
#pragma once
#include <memory>

#include "intro/Intro.h"
#include "intro/IntroAction.h"
#include "render/DrawSignature.h"

class Framebuffer;
class IndexedMesh;
class Material;
class Texture;
class TextObject;
struct Font;

// Height of one console line, in projection units.
inline constexpr float kConsoleLineStep = 0.075f;

class IntroScreen {
public:
    IntroScreen();
    ~IntroScreen();

    // Script, projection, materials, pictures, quad, hint.
    void SetUp();
    // One frame of the screen's loop, ending with the frame loop's end-of-frame.
    void RunFrame();
    // The loop goes on while this holds.
    bool Running() const { return !skip && !finished; }

    Intro intro;
    Font* font = nullptr;
    std::unique_ptr<Material> drawMaterial;
    std::unique_ptr<Material> backgroundMaterial;
    std::unique_ptr<Texture> splashes[3];
    std::unique_ptr<Texture> throbber;
    std::unique_ptr<IndexedMesh> quad;
    std::unique_ptr<TextObject> hint;
    ConsoleLines console;
    bool skip = false;
    bool finished = false;
    float scroll = 0.0f;
    // Work-area height over width, and framebuffer width over height.
    float r = 1.0f;
    float a = 1.0f;
    // Frames whose console layer was copied rather than drawn (tests, benchmarks).
    int keptFrames = 0;

private:
    // Steps 2 to 6: the desktop, its darkening, the script's step and the
    // console, drawn or, while none of it changed, copied from the last
    // drawing (the console stands still for most of the intro).
    void DrawConsoleLayer();
    DrawSignature ConsoleLayerSignature(float atScroll) const;

    std::unique_ptr<Framebuffer> layer;
    DrawSignature layerSignature = DrawSignature::Unknown();
};

// Draws the console from the top left (x = left, y = 0.9 - scroll), one line
// step apart. Every line drawn on or below the bottom edge lifts the console
// by one step from the next frame on, so the newest lines stay in view.
void DrawConsole(ConsoleLines& lines, float left, float& scroll);
// DrawConsole's effect on the scroll alone, without drawing.
void ScrollConsole(const ConsoleLines& lines, float& scroll);

// Start-up: the whole intro screen. Returns when the script is over or skipped.
void RunIntroScreen();
