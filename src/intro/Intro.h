// The intro script and the runner that plays it against the clock, one call
// per frame of the intro screen.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "intro/IntroAction.h"

class IndexedMesh;
class Material;
class Texture;

// The pictures of steps 2 to 4, in script order.
inline constexpr const char* kSplashFiles[3] = {
    "Assets/Quillmere_WHITE.jpg",
    "Assets/FMOD Logo White.png",
    "Assets/TeamLogoWip.png",
};
inline constexpr const char* kIntroFont = "ThaleahFat_TTF.ttf";

// What the splash steps draw with; the intro screen fills it in. A splash
// step draws nothing while any of it is missing.
struct SplashDrawing {
    Material* material = nullptr;
    IndexedMesh* quad = nullptr;
    Texture* pictures[3] = {nullptr, nullptr, nullptr};
};

class Intro {
public:
    // Replaces the step list with the whole console script.
    void PopulateConsoleAction();

    // Plays one frame of the script. Returns true, and does nothing else, once
    // every step has ended (at once for an empty script).
    bool RunIntroStep(ConsoleLines& lines);

    // Whether the next RunIntroStep may draw (the current or the next step's
    // hooks can), rather than only change the console lines.
    bool StepMayDraw() const;

    // Draws splash picture `index` (0 to 2) centred, half the view high.
    void DrawSplash(int index) const;

    std::vector<std::unique_ptr<IntroAction>> actions;
    // The current step and the time it has left, in seconds.
    size_t current = 0;
    double remaining = 0.0;
    SplashDrawing splash;

private:
    bool clockStarted = false;
    double lastTime = 0.0;
};
