// The character controller through the real frame loop with scripted keys:
// movement and diagonals, walls, the walk animation, Space tapped and held,
// ghost hits through the trigger seam, invulnerability, the I and C debug
// keys, and the process-wide pointer across a reload.
#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "display/MainWindow.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/CharacterControllerComponent.h"
#include "physics/PhysicsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "render/AnimationComponent.h"
#include "render/VoronoiCrackPost.h"
#include "support/LogCapture.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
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
    EXPECT_FALSE(playerCollisionEnabled);
    EXPECT_FALSE(GetComponent<SquareColliderComponent>(player)->enabled);
    EXPECT_GT(X(player), kWallFace + 1.0f);

    // C again: collision back on.
    Hold(input, GLFW_KEY_C, input.frame, input.frame + 1);
    input.RunFrames(3);
    EXPECT_TRUE(playerCollisionEnabled);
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

TEST_F(ControllerTest, GhostHitsCountCrackAndShowTheLoseScreenFromTheSixth)
{
    Load(Scene());
    VoronoiCrackPost* crack = GetMainWindow().AttachPostProcess<VoronoiCrackPost>();
    int loseScreens = 0;
    ControllerHooks().showLoseScreen = [&loseScreens] { ++loseScreens; };
    ScriptedInput input(kFrame);
    input.RunFrames(2);
    // The first update switched the crack off.
    EXPECT_FALSE(crack->enabled);

    for (int hit = 1; hit <= 7; ++hit) {
        SCOPED_TRACE(hit);
        Entity* ghost = CreateEntity("Ghost");
        ghost->transform.SetWorldPosition({1.0f, -1.0f, 0.0f});
        controller->TakeGhostHit(ghost);
        EXPECT_EQ(controller->hitCount, hit);
        EXPECT_FALSE(ghost->ActiveSelf);
        EXPECT_TRUE(crack->enabled);
        EXPECT_FLOAT_EQ(crack->crackProgress, hit * 0.25f);
        EXPECT_EQ(loseScreens, hit >= 6 ? hit - 5 : 0);
    }
    // The crack centres on the ghost's place on the screen.
    const glm::vec4 c = gameWindow->WorldToWindow({1.0f, -1.0f, 0.0f});
    const UniformValue* centre = crack->material.FindUniform("Center");
    ASSERT_NE(centre, nullptr);
    EXPECT_NEAR(centre->As<glm::vec2>().x, c.x * gameWindow->relativeSize.x + gameWindow->position.x, 1e-5f);
    EXPECT_NEAR(centre->As<glm::vec2>().y, c.y * gameWindow->relativeSize.y + gameWindow->position.y, 1e-5f);

    auto& effects = GetMainWindow().effects;
    effects.erase(std::remove_if(effects.begin(), effects.end(), [crack](auto& e) { return e.get() == crack; }),
                  effects.end());
}

TEST_F(ControllerTest, WithInvulnerabilityOnTriggersDoNothing)
{
    json scene = Scene();
    // A ghost trigger and a respawn point, both on the player.
    for (auto [id, name] : {std::pair{5, "Ghost"}, std::pair{6, "Respawn"}}) {
        json e = scene["Entities"][3];
        e["ReferenceID"] = id;
        e["EntityName"] = name;
        e["Components"] = json::array({{{"componentName", "ColliderComponent"}, {"isTrigger", true}}});
        scene["Entities"].push_back(e);
    }
    Load(scene);
    ScriptedInput input(kFrame);
    // I pressed (frame 1): invulnerable. The ghost and the respawn point are
    // told apart only from then on, so the overlap of frame 0 is not one.
    Hold(input, GLFW_KEY_I, 0, 1);
    input.RunFrames(3);
    ASSERT_TRUE(controller->isInvulnerable);
    ControllerHooks().isGhost = [](const Entity* e) { return e->name == "Ghost"; };
    ControllerHooks().respawnPoint = [](const Entity* e, glm::vec3& p) {
        p = {7.0f, 8.0f, 0.0f};
        return e->name == "Respawn";
    };
    input.RunFrames(5);
    EXPECT_EQ(controller->hitCount, 0);
    EXPECT_TRUE(FindEntity("Ghost")->ActiveSelf);
    EXPECT_EQ(controller->respawnPosition, glm::vec3(0.0f));

    // I again: the next overlap counts.
    Hold(input, GLFW_KEY_I, input.frame, input.frame + 1);
    input.RunFrames(3);
    EXPECT_FALSE(controller->isInvulnerable);
    EXPECT_EQ(controller->hitCount, 1);
    EXPECT_FALSE(FindEntity("Ghost")->ActiveSelf);
    EXPECT_EQ(controller->respawnPosition, glm::vec3(7.0f, 8.0f, 0.0f));

    // Reset takes the player to the respawn point.
    controller->Reset();
    EXPECT_EQ(player->transform.WorldPosition(), glm::vec3(7.0f, 8.0f, 0.0f));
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
    EXPECT_TRUE(playerCollisionEnabled);
}

} // namespace
