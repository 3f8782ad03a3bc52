/*
 * Prepares each menu test and gives the tests shared helpers. Set-up starts audio in capture mode
 * at a fixed rate, then runs the GL fixture, then clears the scene and the main window's close
 * flag. Scenes come from the shipped file or from JSON text written to a numbered temporary file.
 * Clicks and key presses are scheduled on a ScriptedInput by frame number. Other helpers find page
 * entities and window stacking positions, write a 440 Hz WAV tone, and measure the captured mix,
 * all at the same kCaptureRate.
 */
#include "MenuTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <GLFW/glfw3.h>

#include "app/Application.h"
#include "audio/Audio.h"
#include "audio/AudioLevels.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "platform/Input.h"
#include "support/TempFiles.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// Capture output: the tests read the mix instead of a device. Must run in
// each test's engine before the shared start-up's engine part, which would
// otherwise open the default output.
constexpr int kCaptureRate = 44100;

// The rate set here is the one WriteToneFile and CapturedLevel use to turn seconds into frames, so
// tone files and measurements stay on the same scale.
void StartCaptureAudio()
{
    AudioInitOptions options;
    options.sampleRate = kCaptureRate;
    StartAudio(AUDIO_INIT_CAPTURE, &options);
}

} // namespace

void MenuTest::SetUp()
{
    StartCaptureAudio();
    GlTest::SetUp();
    // When the GL fixture skips the test, the scene and the main window are left untouched.
    if (IsSkipped())
        return;
    ClearScene();
    // Clears a close request left over from earlier, so it does not carry into this test's frames.
    glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
}

void MenuTest::TearDown()
{
    // Without a main window there is no scene or close flag to reset.
    if (!MainWindowExists())
        return;
    ClearScene();
    glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
}

void MenuTest::LoadShippedScene()
{
    std::string error;
    // A failed ASSERT here returns only from this helper and skips OpenMainMenu; the calling test
    // goes on unless it checks for a fatal failure.
    ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    OpenMainMenu();
}

void MenuTest::LoadSceneText(const std::string& json)
{
    // The static counter lasts for the whole test binary, so each call writes a new file
    // (scene1.json, scene2.json, ...) and never overwrites an earlier one.
    static int count = 0;
    scenePath = TempPath("scene" + std::to_string(++count) + ".json");
    std::ofstream(scenePath, std::ios::binary) << json;
    CurrentScene().sceneFilePath = scenePath;
    std::string error;
    ASSERT_TRUE(LoadSceneFile(scenePath, error)) << error;
    
}

void MenuTest::ClickAt(ScriptedInput& input, int at, const std::string& window, const std::string& page,
                       const std::string& name)
{
    // Window, page and name are captured by value because the lambda runs later, at frame `at`.
    // `input` is captured by reference and must outlive the run. The window and entity are looked
    // up when the frame comes, so they come from the scene loaded at that time.
    input.At(at, [&input, window, page, name] {
        GameWindow* shown = GameWindowManager::Get().FindWindow(window);
        Entity* button = PageEntity(page, name);
        ASSERT_NE(shown, nullptr) << window;
        ASSERT_NE(button, nullptr) << page << "/" << name;
        // The button's world centre is mapped through its own window, so the click lands where
        // that window shows the button.
        const glm::vec2 pixel = shown->WorldToScreenPixels(button->transform.WorldPosition());
        input.MoveCursor(pixel.x, pixel.y);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    });
    input.At(at + 2, [&input] { input.MouseUp(GLFW_MOUSE_BUTTON_LEFT); });
}

void MenuTest::PressAt(ScriptedInput& input, int at, int key)
{
    input.At(at, [&input, key] { input.KeyDown(key); });
    input.At(at + 1, [&input, key] { input.KeyUp(key); });
}

void PresentedFrameInput::BeforeShown()
{
    const MainWindow& main = GetMainWindow();
    // This runs again for each shown frame, so `last` holds only the latest one.
    last = ReadPixels(0, 0, 0, main.width, main.height);
}

Entity* PageEntity(const std::string& page, const std::string& name)
{
    Entity* root = FindEntity(page);
    return root ? FindEntityInChildren(name, root) : nullptr;
}

int StackIndex(const GameWindow* window)
{
    int index = 0;
    // Only open windows move the index on. With [A closed, B open, C open], C is at 1.
    for (const GameWindow* w : GameWindowManager::Get().windows) {
        if (!w->isOpen)
            continue;
        if (w == window)
            return index;
        ++index;
    }
    return -1;
}

bool IsWindowOpen(const std::string& name)
{
    GameWindow* window = GameWindowManager::Get().FindWindow(name);
    return window && window->isOpen;
}

std::string WriteToneFile(const std::string& name, double seconds, double amplitude)
{
    // The count is truncated: 30 s gives 1,323,000 frames and twice that many samples.
    const int frames = static_cast<int>(seconds * kCaptureRate);
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * M_PI * 440.0 * i / kCaptureRate);
        // The left and right channels get the same value. An amplitude of 0.2 peaks at lround(0.2
        // * 32767) = 6553.
        samples[2 * i] = samples[2 * i + 1] = static_cast<int16_t>(std::lround(v * 32767.0));
    }
    auto put32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::string path = TempPath(name + ".wav");
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts the bytes after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data header (8), which make 36, plus the data.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    // The fmt chunk holds PCM (1), 2 channels, the rate, the byte rate (rate × 2 channels × 2
    // bytes), a block align of 4 and 16 bits.
    put16(out, 1);
    put16(out, 2);
    put32(out, kCaptureRate);
    put32(out, kCaptureRate * 4);
    put16(out, 4);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return path;
}

double CapturedLevel(double seconds)
{
    // -1 can never be a real RMS, so it marks that no audio system is running.
    if (!Audio().audioSystem)
        return -1.0;
    // Each call measures the next stretch of the mix, so calling it twice in a row measures two
    // successive stretches.
    return MeasureLevels(CaptureFrames(*Audio().audioSystem, static_cast<int>(seconds * kCaptureRate))).rms;
}
