// Each engine owns its layers' state: a second engine in the same process
// (each test makes one inside the binary's) starts from the defaults, and
// what it does leaves the first one's state as it was.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/Engine.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "base/Settings.h"
#include "intro/IntroAction.h"
#include "menus/PlayerSettings.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "support/TempFiles.h"
#include "windows/Action.h"
#include "windows/EmpWave.h"
#include "windows/WindowInput.h"
#include "windows/WindowsState.h"

namespace {

TEST(EngineState, TheSettingsFileInUseIsTheEnginesOwn)
{
    const std::string path = TempPath("engine-state/settings.json");
    ASSERT_TRUE(SaveSettingsFile(path, Settings{false}));
    UseSettingsFile(path);
    {
        Engine other;
        ContextScope scope(other.GetContext());
        EXPECT_TRUE(CurrentSettings().soundOn) << "the defaults, not the first engine's file";
        // No file in use here: the choices change nothing on disk.
        RememberSoundOn(false);
        RememberSoundOn(true);
        RememberDesktop(DesktopChoice::Drawn);
        const Settings onDisk = LoadSettingsFile(path);
        EXPECT_FALSE(onDisk.soundOn);
        EXPECT_EQ(onDisk.desktop, DesktopChoice::Capture);
    }
    EXPECT_FALSE(CurrentSettings().soundOn) << "the first engine's choice stands";
    RememberSoundOn(true);
    EXPECT_TRUE(LoadSettingsFile(path).soundOn) << "and it still writes its file";
}

TEST(EngineState, TheWindowsInputTheWaveAndTheActionsAreTheEnginesOwn)
{
    // A battery drag under way, a wave running, a window gliding.
    Windows().windowInputEnabled = false;
    StartEmpWave();
    AddAction(std::make_unique<Action>(1.0f, 0.0f, nullptr));
    {
        Engine other;
        ContextScope scope(other.GetContext());
        EXPECT_TRUE(Windows().windowInputEnabled);
        EXPECT_FALSE(Windows().EmpWaveRunning);
        EXPECT_TRUE(ActionList().empty());
        EXPECT_EQ(DraggedWindow(), nullptr);
        // Its own frames: the wave at rest, no action to run.
        Frame().deltaTime = 0.5;
        UpdateEmpWave();
        UpdateActions();
        EXPECT_FLOAT_EQ(Windows().EmpWaveProgress, kEmpWaveRestProgress);
    }
    EXPECT_FALSE(Windows().windowInputEnabled);
    EXPECT_TRUE(Windows().EmpWaveRunning);
    ASSERT_EQ(ActionList().size(), 1u);
    EXPECT_FLOAT_EQ(ActionList().front()->elapsed, 0.0f) << "the other engine's frame did not run it";
}

Font* NoFont(const std::string&) { return nullptr; }

TEST(EngineState, TheIntroFontLoaderIsTheEnginesOwn)
{
    SetIntroFontLoader(&NoFont);
    EXPECT_EQ(LoadIntroFont("any.ttf"), nullptr);
    {
        Engine other;
        ContextScope scope(other.GetContext());
        EXPECT_EQ(IntroLayer().fontLoader, nullptr) << "the game's fonts";
    }
    EXPECT_EQ(IntroLayer().fontLoader, &NoFont);
}

// Two engines counting frames in turns: each FPS line counts its own.
TEST(EngineState, EachEngineCountsItsOwnFrames)
{
    ScriptedInput input(0.0, 10.0);
    LogCapture capture;
    Engine other;
    for (int i = 0; i < 10; ++i) {
        input.now = 10.0 + i * 0.01;
        CountFrameForFps();
        if (i % 2 == 0) {
            ContextScope scope(other.GetContext());
            CountFrameForFps();
        }
    }
    input.now = 11.0;
    CountFrameForFps();
    {
        ContextScope scope(other.GetContext());
        CountFrameForFps();
    }
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].message, "FPS: 11.000000\n");
    EXPECT_EQ(capture.Lines()[1].message, "FPS: 6.000000\n");
}

} // namespace
