// The menus in the real frame loop: a fixture that loads a scene (the shipped
// one or a small JSON text), opens the main menu as start-up does, and clicks
// buttons by moving the scripted cursor onto them through their window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/GlContext.h"
#include "support/ScriptedInput.h"

class Entity;
class GameWindow;
struct Sound;

class MenuTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The shipped scene with the main menu open and the player inactive.
    void LoadShippedScene();
    // A scene from JSON text (written to a file, so a restart can reload it),
    // its windows open as the file says.
    void LoadSceneText(const std::string& json);

    // Schedules a click on the button entity `name` under the page root
    // `page`, shown in `window`: the cursor moves onto it at frame `at`, the
    // left button goes down then and up two frames later. The action runs in
    // frame at + 1.
    void ClickAt(ScriptedInput& input, int at, const std::string& window, const std::string& page,
                 const std::string& name);
    // Schedules a press of `key` at frame `at`, released a frame later. The
    // key counts as pressed in frame at + 1.
    void PressAt(ScriptedInput& input, int at, int key);

    std::string scenePath;
};

// Scripted input that keeps the last presented frame (bottom row first, RGBA),
// read from the back buffer before it is shown.
class PresentedFrameInput : public ScriptedInput {
public:
    explicit PresentedFrameInput(double frameTime = 1.0 / 60.0) : ScriptedInput(frameTime) {}
    void BeforeShown() override;
    std::vector<uint8_t> last;
};

// The entity `name` inside the root entity `page` (searched depth-first).
Entity* PageEntity(const std::string& page, const std::string& name);
// Index of the window among the open windows in stacking order (0 front), -1
// when it is closed or absent. Closed windows do not count: the end screens
// come to the front every frame, open or not.
int StackIndex(const GameWindow* window);
bool IsWindowOpen(const std::string& name);

// Writes a sine tone (16-bit stereo WAV) and returns its path.
std::string WriteToneFile(const std::string& name, double seconds, double amplitude);
// RMS of the next `seconds` of the captured mix.
double CapturedLevel(double seconds);
