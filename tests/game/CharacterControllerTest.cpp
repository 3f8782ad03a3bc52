// The character controller through the real frame loop with scripted keys:
// movement and diagonals, walls, the walk animation, Space tapped and held,
// ghost hits with the crack they give, invulnerability, the I and C debug
// keys, and the controller's slot and hits across a reload.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "base/Context.h"
#include "display/MainWindow.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/CharacterControllerComponent.h"
#include "game/GameEvents.h"
#include "game/GameSlots.h"
#include "game/ModuleManagerComponent.h"
#include "physics/PhysicsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "render/AnimationComponent.h"
#include "render/VoronoiCrackPost.h"
#include "support/LogCapture.h"
#include "support/TempFiles.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowEvents.h"
#include "windows/WindowFollowAction.h"

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60.0;

float X(const Entity* e) { return e->transform.WorldPosition().x; }

TEST_F(ControllerTest, KeysGiveTheVelocityAndDiagonalsAreNotFaster)
{
    const float d = kSpeed / std::sqrt(2.0f);
    struct Case {
        const char* what;
        std::vector<int> keys;
        glm::vec2 velocity;
    };
    const Case cases[] = {
        {"W and D", {GLFW_KEY_W, GLFW_KEY_D}, {d, d}},
        {"up and left arrows", {GLFW_KEY_UP, GLFW_KEY_LEFT}, {-d, d}},
        {"S alone", {GLFW_KEY_S}, {0.0f, -kSpeed}},
        {"right arrow", {GLFW_KEY_RIGHT}, {kSpeed, 0.0f}},
        {"W and S cancel", {GLFW_KEY_W, GLFW_KEY_S}, {0.0f, 0.0f}},
        {"A, D and W", {GLFW_KEY_A, GLFW_KEY_D, GLFW_KEY_W}, {0.0f, kSpeed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(Scene());
        ScriptedInput input(kFrame);
        for (int key : c.keys)
            Hold(input, key, 0, -1);
        // Pressed in frame 1, held in frame 2.
        ASSERT_EQ(input.RunFrames(3), 3);
        EXPECT_NEAR(body->velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(body->velocity.y, c.velocity.y, 1e-5f);
        for (int key : c.keys)
            input.KeyUp(key);
        input.RunFrames(2);
        EXPECT_EQ(body->velocity, glm::vec2(0.0f));
        ClearScene();
    }
}

TEST_F(ControllerTest, HoldingDForASecondWalksMoveSpeedUnitsUntilTheWallStopsIt)
{
    Load(Scene());
    ScriptedInput input(kFrame);
    Hold(input, GLFW_KEY_D, 0, -1);
    // The velocity is set in frame 1 and integrated from frame 2 on: 60
    // frames of movement by the end of frame 61.
    ASSERT_EQ(input.RunFrames(62), 62);
    EXPECT_NEAR(X(player), kSpeed, 1e-3f);
    // Another second would carry it 4 units further; the wall holds it.
    input.RunFrames(60);
    EXPECT_NEAR(X(player), kStopX, 1e-4f);
    EXPECT_NEAR(player->transform.WorldPosition().y, 0.0f, 1e-6f);
}

TEST_F(ControllerTest, WithPlayerCollisionOffTheCKeyLetsThePlayerWalkThroughWalls)
{
    Load(Scene());
    ScriptedInput input(kFrame);
    Hold(input, GLFW_KEY_C, 0, 1);
    Hold(input, GLFW_KEY_D, 0, -1);
    input.RunFrames(120);
    EXPECT_FALSE(Game().playerCollisionEnabled);
    EXPECT_FALSE(GetComponent<SquareColliderComponent>(player)->enabled);
    EXPECT_GT(X(player), kWallFace + 1.0f);

    // C again: collision back on.
    Hold(input, GLFW_KEY_C, input.frame, input.frame + 1);
    input.RunFrames(3);
    EXPECT_TRUE(Game().playerCollisionEnabled);
    EXPECT_TRUE(GetComponent<SquareColliderComponent>(player)->enabled);
}

TEST_F(ControllerTest, TheWalkAnimationPlaysWhileMovingAndStopsOnTheStandingFrame)
{
    json scene = Scene();
    json& components = scene["Entities"][2]["Components"];
    components.push_back({{"componentName", "SpriteComponent"}, {"filename", "Hunter"}, {"pixelsPerUnit", 16}});
    components.push_back({{"componentName", "AnimationComponent"}, {"AnimationClip", "Assets/Animations/Hunter_Walk.json"}});
    Load(scene);
    AnimationComponent* walk = GetComponent<AnimationComponent>(player);
    ASSERT_EQ(walk->clip.frameCount, 4);

    ScriptedInput input(kFrame);
    input.RunFrames(2);
    EXPECT_FALSE(walk->playing);
    // D down from frame 2 to 32: the velocity is set in frame 3, the player
    // has moved by frame 4, walking until frame 32.
    Hold(input, GLFW_KEY_D, 2, 32);
    int changes = 0;
    int last = walk->currentFrame;
    for (int f = 4; f <= 32; ++f)
        input.At(f, [&] {
            EXPECT_TRUE(walk->playing);
            changes += walk->currentFrame != last;
            last = walk->currentFrame;
        });
    input.RunFrames(31);
    // Half a second at 0.125 s a frame: about four steps of the cycle, not
    // one a frame.
    EXPECT_GE(changes, 3);
    EXPECT_LE(changes, 5);
    input.RunFrames(4);
    EXPECT_FALSE(walk->playing);
    EXPECT_EQ(walk->currentFrame, 0);

    // Pressed against the wall: the key is down but the legs stand still.
    player->transform.SetWorldPosition({kStopX, 0.0f, 0.2f});
    Hold(input, GLFW_KEY_D, input.frame, -1);
    input.RunFrames(10);
    EXPECT_NEAR(X(player), kStopX, 1e-4f);
    EXPECT_FALSE(walk->playing);
}

TEST_F(ControllerTest, TappingSpaceGlidesTheWindowOverThePlayerInOneSecond)
{
    Load(Scene());
    player->transform.SetWorldPosition({3.0f, 2.0f, 0.2f});
    ScriptedInput input(kFrame);
    input.RunFrames(2); // the camera takes its place with the window
    // The player's place on the screen does not depend on where the window
    // is, because the world stays fixed against the desktop.
    const glm::vec2 target = WindowPositionOver(*gameWindow, *player);
    EXPECT_NEAR(target.x, 0.225f, 1e-4f);
    EXPECT_NEAR(target.y, 0.2f, 1e-4f);

    Hold(input, GLFW_KEY_SPACE, input.frame, input.frame + 1);
    input.RunFrames(31);
    ASSERT_EQ(ActionList().size(), 1u);
    // About half way at half a second (the easing is symmetric).
    EXPECT_NEAR(gameWindow->position.x, 0.5f * target.x, 0.02f);
    input.RunFrames(32);
    EXPECT_TRUE(ActionList().empty());
    EXPECT_NEAR(gameWindow->position.x, target.x, 1e-4f);
    EXPECT_NEAR(gameWindow->position.y, target.y, 1e-4f);
}

TEST_F(ControllerTest, HoldingSpaceSnapsTheWindowToThePlayerEveryFrame)
{
    Load(Scene());
    player->transform.SetWorldPosition({0.0f, -3.0f, 0.2f});
    ScriptedInput input(kFrame);
    Hold(input, GLFW_KEY_W, 0, -1);
    Hold(input, GLFW_KEY_SPACE, 0, -1);
    // The glide started on the pressed frame ends after a second; from then
    // on the window sits on the walking player every frame.
    for (int checks = 0; checks < 3; ++checks) {
        input.RunFrames(checks == 0 ? 70 : 7);
        SCOPED_TRACE(input.frame);
        const glm::vec2 over = WindowPositionOver(*gameWindow, *player);
        // One unit of the world is 0.1 of the screen's half-height.
        EXPECT_NEAR(over.y, player->transform.WorldPosition().y * 0.1f, 1e-4f);
        EXPECT_NEAR(gameWindow->position.y, over.y, 1e-4f);
    }
    EXPECT_GT(player->transform.WorldPosition().y, 1.0f);
    // Further up the window would leave the screen: it stops with its frame
    // at the top edge, the player still in its view.
    input.RunFrames(60);
    const auto [low, high] = GameWindowManager::Get().FrameCorners(*gameWindow, gameWindow->position);
    EXPECT_NEAR(high.y, 1.0f, 1e-4f);
    EXPECT_LT(gameWindow->position.y, WindowPositionOver(*gameWindow, *player).y);
    const glm::vec4 seen = gameWindow->WorldToWindow(player->transform.WorldPosition());
    EXPECT_LE(std::abs(seen.y), 1.0f);
}

// A ghost waiting, inactive, at the player's start place: a trigger box with
// a GhostComponent that does not move (disabled), touched once activated.
json WaitingGhost(int id, const std::string& name)
{
    return {{"ReferenceID", id},
            {"EntityName", name},
            {"ActiveSelf", false},
            {"ParentActiveInHierarachy", true},
            {"IsWorldSpace", true},
            {"Transform",
             {{"position", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}},
              {"rotation", 0.0},
              {"scale", {{"x", 1.0}, {"y", 1.0}, {"z", 1.0}}}}},
            {"Components",
             json::array({{{"componentName", "ColliderComponent"}, {"isTrigger", true}},
                          {{"componentName", "GhostComponent"}, {"enabled", false}}})},
            {"Children", json::array()}};
}

std::string GhostName(int n) { return "Ghost " + std::to_string(n); }

// The crack effect the cracked game window put on the main window goes when
// the test ends: the main window outlives every test.
void RemoveCrack(VoronoiCrackPost* crack)
{
    auto& effects = GetMainWindow().effects;
    effects.erase(std::remove_if(effects.begin(), effects.end(), [crack](auto& e) { return e.get() == crack; }),
                  effects.end());
}

// The scene with `ghosts` waiting ghosts, its game window cracked or not.
json SceneWithGhosts(json scene, int ghosts, bool cracked = true)
{
    scene["Entities"][1]["Components"][0]["isCrackedWindow"] = cracked;
    for (int n = 1; n <= ghosts; ++n)
        scene["Entities"].push_back(WaitingGhost(10 + n, GhostName(n)));
    return scene;
}

TEST_F(ControllerTest, EachGhostTouchIsOneHitCracksTheScreenAFifthFurtherAndTheSixthLoses)
{
    Load(SceneWithGhosts(Scene(), 7));
    VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
    ASSERT_NE(crack, nullptr);
    int lost = 0;
    Ctx().gameEvents->playerLost = [&lost] { ++lost; };
    ScriptedInput input(kFrame);
    input.RunFrames(2);
    EXPECT_EQ(controller->hitCount, 0);
    EXPECT_FALSE(crack->IsEnabled());

    // What the cracked window draws after each touch: hits / 5. The seventh
    // and later touches keep counting, and each one past the sixth loses again.
    struct Case {
        int hits;
        float progress;
        int lost;
    };
    const Case cases[] = {{1, 0.2f, 0}, {2, 0.4f, 0}, {3, 0.6f, 0}, {4, 0.8f, 0},
                          {5, 1.0f, 0}, {6, 1.2f, 1}, {7, 1.4f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hits);
        Entity* ghost = FindEntity(GhostName(c.hits));
        ghost->SetActive(true);
        input.RunFrames(2);
        EXPECT_FALSE(ghost->ActiveSelf) << "a touched ghost goes away";
        EXPECT_EQ(controller->hitCount, c.hits);
        EXPECT_TRUE(crack->enabled);
        EXPECT_FLOAT_EQ(crack->crackProgress, c.progress);
        EXPECT_FLOAT_EQ(Ctx().windowEvents->crackProgress(), c.progress);
        EXPECT_EQ(lost, c.lost);
    }
    // The crack centres on the ghost's place on the screen.
    const glm::vec4 at = gameWindow->WorldToWindow(glm::vec3(0.0f));
    const UniformValue* centre = crack->material.FindUniform("Center");
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->As<glm::vec2>().x, at.x * gameWindow->relativeSize.x + gameWindow->position.x, 1e-5f);
    EXPECT_NEAR(centre->As<glm::vec2>().y, at.y * gameWindow->relativeSize.y + gameWindow->position.y, 1e-5f);

    // Module entries and restarts: no hits, the crack healed, and it stays so.
    ClearPlayerHits();
    EXPECT_EQ(controller->hitCount, 0);
    EXPECT_EQ(crack->crackProgress, 0.0f);
    input.RunFrames(2);
    EXPECT_EQ(crack->crackProgress, 0.0f);
    EXPECT_FALSE(crack->IsEnabled());
    RemoveCrack(crack);
}

TEST_F(ControllerTest, AReloadAfterHitsStartsWithNoHitsAndAHealedCrack)
{
    const std::string path = TempPath("controller-reload-scene.json");
    std::ofstream(path) << SceneWithGhosts(Scene(), 3).dump();
    std::string error;
    ASSERT_TRUE(LoadSceneFile(path, error)) << error;
    controller = PlayerController();
    ASSERT_NE(controller, nullptr);
    VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
    ASSERT_NE(crack, nullptr);
    ScriptedInput input(kFrame);
    input.RunFrames(2);
    for (int n = 1; n <= 3; ++n) {
        FindEntity(GhostName(n))->SetActive(true);
        input.RunFrames(2);
    }
    ASSERT_EQ(controller->hitCount, 3);
    ASSERT_FLOAT_EQ(crack->crackProgress, 0.6f);

    ASSERT_TRUE(ReloadScene(path));
    CharacterControllerComponent* reloaded = PlayerController();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->entity, FindEntity("PlayerCharacter"));
    EXPECT_EQ(reloaded->hitCount, 0);
    EXPECT_EQ(FirstCrackEffect(GetMainWindow()), crack) << "the reloaded window takes the one crack over";
    EXPECT_EQ(crack->crackProgress, 0.0f);
    input.RunFrames(2);
    EXPECT_EQ(PlayerController()->hitCount, 0);
    EXPECT_FALSE(crack->IsEnabled());
    RemoveCrack(crack);
}

TEST_F(ControllerTest, WithInvulnerabilityOnTriggersDoNothing)
{
    json scene = SceneWithGhosts(Scene(), 1, false);
    // A level collider at the player's place too. It moves the player to its
    // point itself, touched or not: a point still over the ghost.
    json door = WaitingGhost(20, "Door");
    door["Components"] = json::array({{{"componentName", "ColliderComponent"}, {"isTrigger", true}},
                                      {{"componentName", "NextLevelColliderComponent"},
                                       {"newPlayerPosition", {{"x", 0.25}, {"y", 0.0}, {"z", 0.0}}}}});
    scene["Entities"].push_back(door);
    Load(scene);
    ScriptedInput input(kFrame);
    // I pressed (frame 1): invulnerable; then the ghost and the door arrive.
    Hold(input, GLFW_KEY_I, 0, 1);
    input.RunFrames(3);
    ASSERT_TRUE(controller->isInvulnerable);
    FindEntity(GhostName(1))->SetActive(true);
    FindEntity("Door")->SetActive(true);
    input.RunFrames(5);
    EXPECT_EQ(controller->hitCount, 0);
    EXPECT_TRUE(FindEntity(GhostName(1))->ActiveSelf);
    EXPECT_EQ(controller->respawnPosition, glm::vec3(0.0f));

    // I: the next overlap counts.
    Hold(input, GLFW_KEY_I, input.frame, input.frame + 1);
    input.RunFrames(3);
    EXPECT_FALSE(controller->isInvulnerable);
    EXPECT_EQ(controller->hitCount, 1);
    EXPECT_FALSE(FindEntity(GhostName(1))->ActiveSelf);
    EXPECT_EQ(controller->respawnPosition, glm::vec3(0.25f, 0.0f, 0.0f));

    // Reset takes the player to the respawn point.
    player->transform.SetWorldPosition({-3.0f, 2.0f, 0.2f});
    controller->Reset();
    EXPECT_EQ(player->transform.WorldPosition(), glm::vec3(0.25f, 0.0f, 0.0f));
}

TEST_F(ControllerTest, APlayerWithoutPhysicsWarnsOnceAndStaysPut)
{
    LogCapture log;
    Load(Scene(false));
    ScriptedInput input(kFrame);
    Hold(input, GLFW_KEY_D, 0, -1);
    Hold(input, GLFW_KEY_SPACE, 0, 2);
    input.RunFrames(30);
    EXPECT_EQ(X(player), 0.0f);
    int warnings = 0;
    for (const LoggedLine& line : log.Lines())
        warnings += line.level == LOG_LEVEL_WARNING && line.message.find("PhysicsComponent") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(ControllerTest, AReloadLeavesNoDanglingControllerOrAction)
{
    Load(Scene());
    EXPECT_EQ(PlayerController(), controller);
    ScriptedInput input(kFrame);
    Hold(input, GLFW_KEY_SPACE, 0, 1);
    input.RunFrames(5);
    ASSERT_EQ(ActionList().size(), 1u);

    ClearScene();
    EXPECT_EQ(PlayerController(), nullptr);
    EXPECT_TRUE(ActionList().empty());
    // Frames of an empty scene touch nothing of the old one.
    input.RunFrames(3);

    Load(Scene());
    EXPECT_EQ(PlayerController(), controller);
    EXPECT_TRUE(Game().playerCollisionEnabled);
}

} // namespace
