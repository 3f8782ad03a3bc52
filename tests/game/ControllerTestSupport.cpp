/*
 * Builds the character-controller test scene as JSON, loads it and keeps pointers to what the
 * tests drive. Scene assembles four entities: a camera, a game window that follows that camera,
 * the player and a one-tile wall. Load builds the scene and looks up the player, its controller
 * and body, and the game window. SetUp and TearDown clear the scene and the main window's close
 * flag around every test. Hold schedules a key's press and release on a ScriptedInput by frame
 * number.
 */
#include "ControllerTestSupport.h"

#include <GLFW/glfw3.h>

#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/CharacterControllerComponent.h"
#include "platform/Input.h"
#include "physics/PhysicsComponent.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

using nlohmann::json;

namespace {

// Every entity is active, world-space, unrotated at scale 1 and has no children; only its ID,
// name, position and component list vary.
json Entity_(int id, const char* name, json position, json components)
{
    return {{"ReferenceID", id},
            {"EntityName", name},
            {"ActiveSelf", true},
            {"ParentActiveInHierarachy", true},
            {"IsWorldSpace", true},
            {"Transform",
             {{"position", position}, {"rotation", 0.0}, {"scale", {{"x", 1.0}, {"y", 1.0}, {"z", 1.0}}}}},
            {"Components", components},
            {"Children", json::array()}};
}

json At(double x, double y, double z) { return {{"x", x}, {"y", y}, {"z", z}}; }

} // namespace

void ControllerTest::SetUp()
{
    GlTest::SetUp();
    if (IsSkipped())
        return;
    ClearScene();
    // Clears any close request left on the main GLFW window, so a loop that checks
    // glfwWindowShouldClose is not ended by an earlier test.
    glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
}

void ControllerTest::TearDown()
{
    // This checks for the main window instead of IsSkipped, because GetMainWindow below needs one
    // to exist.
    if (!MainWindowExists())
        return;
    ClearScene();
    glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
}

json ControllerTest::Scene(bool withPhysics) const
{
    json playerComponents = json::array();
    // Without physics the player has no PhysicsComponent, and Load then leaves `body` null.
    if (withPhysics)
        playerComponents.push_back({{"componentName", "PhysicsComponent"}, {"isKinematic", false}});
    // A 0.75 box has a half-width of 0.375, which is why kStopX is kWallFace - 0.375: 5.5 - 0.375
    // = 5.125.
    playerComponents.push_back({{"componentName", "ColliderComponent"},
                                {"isTrigger", false},
                                {"size", {{"x", 0.75}, {"y", 0.75}}}});
    playerComponents.push_back({{"componentName", "CharacterControllerComponent"}, {"moveSpeed", kSpeed}});
    // The game window: 4:3 at half the screen height; its camera shows 5
    // units above and below its centre and follows the window.
    const json window = {{"componentName", "WindowComponent"},
                         {"windowName", "GameWindow"},
                         {"isEnabled", true},
                         {"isCameraStatic", false},
                         {"windowRatio", {{"x", 4}, {"y", 3}}},
                         {"windowScale", 0.5},
                         {"orthographicSize", 10.0},
                         {"cameraEntityID", 1},
                         {"windowStartPosition", {{"x", 0.0}, {"y", 0.0}}}};
    // One tile spans x from kWallFace to kWallFace + 1 (5.5 to 6.5) and y from -5 to 5, tall
    // enough to cover the whole view.
    const json wall = {{"componentName", "TilemapCollider"},
                       {"tiles", json::array({{{"min", {{"x", kWallFace}, {"y", -5.0}}},
                                               {"max", {{"x", kWallFace + 1.0}, {"y", 5.0}}}}})}};
    return {{"SceneName", "ControllerTest"},
            {"Entities", json::array({Entity_(1, "GameCamera", At(0, 0, 1), json::array({{{"componentName", "CameraComponent"}}})),
                                      Entity_(2, "GameWindow", At(0, 0, 0), json::array({window})),
                                      Entity_(3, "PlayerCharacter", At(0, 0, 0.2), playerComponents),
                                      Entity_(4, "Walls", At(0, 0, 0), json::array({wall}))})}};
}

void ControllerTest::Load(const json& scene)
{
    BuildScene(scene);
    player = FindEntity("PlayerCharacter");
    // ASSERT_NE returns from Load on failure, so the lookups below never run on a missing player.
    ASSERT_NE(player, nullptr);
    controller = GetComponent<CharacterControllerComponent>(player);
    body = GetComponent<PhysicsComponent>(player);
    gameWindow = GameWindowManager::Get().FindWindow("GameWindow");
    ASSERT_NE(gameWindow, nullptr);
}

void ControllerTest::Hold(ScriptedInput& input, int key, int at, int until)
{
    // The lambdas hold `input` by reference, so the ScriptedInput must outlive the frames that run
    // them.
    input.At(at, [&input, key] { input.KeyDown(key); });
    // A negative `until` schedules no release, so the key stays down for the rest of the run.
    if (until >= 0)
        input.At(until, [&input, key] { input.KeyUp(key); });
}
