// A cracked window draws the hits of the "PlayerCharacter" controller.
#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/CharacterControllerComponent.h"
#include "render/VoronoiCrackPost.h"
#include "support/GlContext.h"
#include "windows/WindowComponent.h"

namespace {

// TearDown turns off the main window's first crack effect and resets its progress to zero, so a
// crack enabled here does not show in later tests.
class CrackedWindowHitsTest : public GlTest {
protected:
    void TearDown() override
    {
        if (IsSkipped())
            return;
        ClearScene();
        if (VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow())) {
            crack->SetEnabled(false);
            crack->SetCrackProgress(0.0f);
        }
    }
};

TEST_F(CrackedWindowHitsTest, TheCrackShowsThePlayerCharactersHits)
{
    ClearScene();
    // The window is marked cracked, and the only other entity is the player with a controller at
    // default settings.
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 1, "EntityName": "Game", "Components": [{"componentName": "WindowComponent",
          "windowName": "GameWindow", "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.5, "isCrackedWindow": true}]},
        {"ReferenceID": 2, "EntityName": "PlayerCharacter",
          "Components": [{"componentName": "CharacterControllerComponent"}]}]})");
    WindowComponent* window = GetComponent<WindowComponent>(FindEntity("Game"));
    auto* controller = GetComponent<CharacterControllerComponent>(FindEntity("PlayerCharacter"));
    ASSERT_NE(window->crackEffect, nullptr);
    ASSERT_NE(controller, nullptr);

    // The window's Update is called directly, so the crack follows hitCount without running any
    // frame.
    controller->hitCount = 0;
    window->Update();
    EXPECT_FALSE(window->crackEffect->IsEnabled());

    // Three hits give a progress of 0.6.
    controller->hitCount = 3;
    window->Update();
    EXPECT_TRUE(window->crackEffect->IsEnabled());
    EXPECT_FLOAT_EQ(window->crackEffect->crackProgress, 0.6f);

    // Another entity's controller is not the player's.
    FindEntity("PlayerCharacter")->name = "Someone";
    // The window looks the controller up by the entity name, so after the rename five hits leave
    // the progress at its last value of 0.6.
    controller->hitCount = 5;
    window->Update();
    EXPECT_FLOAT_EQ(window->crackEffect->crackProgress, 0.6f);
}

} // namespace
