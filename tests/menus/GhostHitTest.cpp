// A ghost's touch in the real frame loop with the shipped scene, seen and
// heard: module 2's first patrol runs into the hunter, the hit count goes to
// one, the presented frame shows the crack around the hunter, the crack's
// sound is in the captured mix, and the ghost stays gone until the module key
// brings it back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "audio/Audio.h"
#include "audio/AudioLevels.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"
#include "game/GhostComponent.h"
#include "render/Framebuffer.h"
#include "render/Material.h"
#include "render/VoronoiCrackPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSamplesPerFrame = 44100 / 60;

// Keeps a copy of every presented frame, read from the back buffer just
// before it is shown.
class RecordingInput : public ScriptedInput {
public:
    RecordingInput() : ScriptedInput(kFrame) {}
    void BeforeShown() override
    {
        const MainWindow& main = GetMainWindow();
        previous = std::move(last);
        last = ReadPixels(0, 0, 0, main.width, main.height);
    }
    std::vector<uint8_t> previous, last;
};

float MixPeak()
{
    float peak = 0.0f;
    for (float v : CaptureFrames(*Audio().audioSystem, kSamplesPerFrame))
        peak = std::max(peak, std::abs(v));
    return peak;
}

class GhostHitTest : public MenuTest {
protected:
    void TearDown() override
    {
        MenuTest::TearDown();
        if (MainWindowExists())
            if (VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow())) {
                crack->SetEnabled(false);
                crack->SetCrackProgress(0.0f);
            }
    }
};

TEST_F(GhostHitTest, PatrolTouchCountsCracksTheFrameSoundsAndStaysGoneUntilTheModuleResets)
{
    ASSERT_NE(Audio().audioSystem, nullptr);
    RecordingInput input;
    LoadShippedScene();
    ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(5), 5);
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(4), 4);
    std::vector<Entity*> ghosts;
    CollectEntitiesWithIn<GhostComponent>(FindEntity("Module2"), ghosts);
    ASSERT_FALSE(ghosts.empty());
    GhostComponent* ghost = GetComponent<GhostComponent>(ghosts.front());
    ASSERT_EQ(ghost->ghostType, "Patrol");
    ASSERT_NE(ghost->pointB, nullptr);
    const glm::vec3 start = ghost->entity->transform.WorldPosition();
    Entity* hunter = FindEntity("PlayerCharacter");
    CharacterControllerComponent* controller = GetComponent<CharacterControllerComponent>(hunter);
    // The radar stays quiet with the detector's window closed, so the crack
    // is the only sound of the hit.
    GameWindowManager::Get().FindWindow("EMFWindow")->isOpen = false;
    hunter->transform.SetWorldPosition(ghost->pointB->transform.WorldPosition());
    for (int i = 0; i < 90; ++i) { // the module's chime dies away
        input.RunFrames(1);
        MixPeak();
    }
    ASSERT_EQ(controller->hitCount, 0);

    float loudestBefore = 0.0f;
    int frames = 0;
    for (; frames < 600 && controller->hitCount == 0; ++frames) {
        input.RunFrames(1);
        if (controller->hitCount == 0) {
            loudestBefore = std::max(loudestBefore, MixPeak());
        }
    }
    ASSERT_EQ(controller->hitCount, 1) << "no touch in " << frames << " frames";
    EXPECT_FALSE(ghost->entity->ActiveSelf);
    const std::vector<uint8_t> beforeHit = input.previous;

    // The crack is drawn from the next frame on.
    float loudestAfter = 0.0f;
    for (int i = 0; i < 20; ++i) {
        input.RunFrames(1);
        loudestAfter = std::max(loudestAfter, MixPeak());
    }
    EXPECT_LT(loudestBefore, 0.01f) << "something sounded before the hit";
    EXPECT_GT(loudestAfter, 0.05f) << "no crack in the mix";

    VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
    ASSERT_NE(crack, nullptr);
    ASSERT_TRUE(crack->IsEnabled());
    const MainWindow& main = GetMainWindow();
    ASSERT_EQ(beforeHit.size(), input.last.size());
    // Pixels that changed, away from the hunter and the ghost (a box of 20
    // pixels around the crack's centre) but within 150 pixels of it.
    const UniformValue* at = crack->material.FindUniform("Center");
    ASSERT_NE(at, nullptr);
    // "Center" is in the main window's clip space; the rows are bottom-up.
    const glm::vec2 centre = (at->As<glm::vec2>() + 1.0f) * 0.5f * glm::vec2(main.width, main.height);
    int changed = 0, looked = 0;
    for (int y = 0; y < main.height; ++y)
        for (int x = 0; x < main.width; ++x) {
            const glm::vec2 d = glm::vec2(x, y) - centre;
            if ((std::abs(d.x) < 20 && std::abs(d.y) < 20) || glm::length(d) > 150.0f)
                continue;
            ++looked;
            const size_t i = (static_cast<size_t>(y) * main.width + x) * 4;
            const int diff = std::abs(beforeHit[i] - input.last[i]) + std::abs(beforeHit[i + 1] - input.last[i + 1]) +
                             std::abs(beforeHit[i + 2] - input.last[i + 2]);
            changed += diff > 24;
        }
    std::filesystem::create_directories("test-output");
    SavePng("test-output/ghost-hit-before.png", beforeHit, main.width, main.height);
    SavePng("test-output/ghost-hit-after.png", input.last, main.width, main.height);
    ASSERT_GT(looked, 0);
    EXPECT_GT(changed, looked / 50) << "of " << looked << " pixels around the hit, " << changed << " changed";

    input.RunFrames(60);
    EXPECT_EQ(controller->hitCount, 1) << "a removed ghost does not hit again";
    EXPECT_FALSE(ghost->entity->ActiveSelf);

    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(ghost->entity->ActiveSelf);
    const glm::vec3 back = ghost->entity->transform.WorldPosition();
    EXPECT_NEAR(back.x, start.x, 0.05f);
    EXPECT_NEAR(back.y, start.y, 0.05f);
}

// The touch counter in the game window's corner: one red pip more for each
// ghost touch, read from the game window's own picture; the module key clears
// them with the hits.
TEST_F(GhostHitTest, TheCounterInTheGameWindowShowsOnePipPerTouch)
{
    ScriptedInput input(kFrame);
    LoadShippedScene();
    ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(5), 5);
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(4), 4);
    GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    Entity* counter = FindEntity("TouchCounter");
    ASSERT_NE(counter, nullptr);
    ASSERT_EQ(counter->children.size(), 6u);
    auto litPips = [&] {
        const Framebuffer* drawn = GameWindowManager::Get().RenderWindowContent(*game);
        std::vector<bool> lit;
        for (Entity* pip : counter->children) {
            const glm::vec4 c = game->WorldToWindow(pip->transform.WorldPosition());
            const int x = static_cast<int>((c.x + 1.0f) * 0.5f * game->pixelSize.x);
            const int y = static_cast<int>((c.y + 1.0f) * 0.5f * game->pixelSize.y);
            const std::vector<uint8_t> px = ReadPixels(drawn->id, x, y, 1, 1);
            lit.push_back(px[0] > 150 && px[0] > px[1] + 80 && px[0] > px[2] + 80); // warning red
        }
        return lit;
    };
    const std::vector<bool> none(6, false);
    EXPECT_EQ(litPips(), none);

    CharacterControllerComponent* controller = GetComponent<CharacterControllerComponent>(FindEntity("PlayerCharacter"));
    std::vector<Entity*> ghosts;
    CollectEntitiesWithIn<GhostComponent>(FindEntity("Module2"), ghosts);
    ASSERT_FALSE(ghosts.empty());
    for (int touch = 1; touch <= 5; ++touch) {
        Entity* ghost = ghosts[static_cast<size_t>(touch) % ghosts.size()];
        ghost->SetActive(true);
        for (int frame = 0; frame < 10 && controller->hitCount < touch; ++frame) {
            FindEntity("PlayerCharacter")->transform.SetWorldPosition(ghost->transform.WorldPosition());
            input.RunFrames(1);
        }
        ASSERT_EQ(controller->hitCount, touch);
        input.RunFrames(1);
        std::vector<bool> expected(6, false);
        std::fill(expected.begin(), expected.begin() + touch, true);
        EXPECT_EQ(litPips(), expected) << "after touch " << touch;
    }
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_EQ(litPips(), none) << "a new module, no touches";
}

} // namespace
