/*
 * Composes gameplay scenes from JSON text fragments and loads them either from a string or through
 * a temporary file. The entity builders (Player, WindowEntity, StandardWindows, Trigger, Group,
 * Point) return comma-joinable entity objects. Build and BuildFromFile wrap them in a scene
 * document. Step then runs one frame by hand: it sets the delta time, runs the collision pass, the
 * root update walk and the window actions in that order. WalkTo teleports the player and steps
 * once. Window, IsOpen and WorldPosition read results back by name.
 */
#include "GameTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "physics/Collisions.h"
#include "support/TempFiles.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace gametest {

namespace {

// std::to_string prints six decimals, so 0.5 becomes "0.500000". z is always 0.
std::string Vec(float x, float y) { return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"z\": 0}"; }

std::string EntityText(int id, const std::string& name, float x, float y, const std::string& components,
                       const std::string& children = "", bool active = true)
{
    // An empty `components` or `children` string yields an empty JSON array.
    return "{\"ReferenceID\": " + std::to_string(id) + ", \"EntityName\": \"" + name + "\", \"ActiveSelf\": " +
           (active ? "true" : "false") + ", \"Transform\": {\"position\": " + Vec(x, y) +
           "}, \"Components\": [" + components + "], \"Children\": [" + children + "]}";
}

} // namespace

void GameSceneTest::SetUp()
{
    GlTest::SetUp();
    if (IsSkipped())
        return;
    ClearScene();
}

void GameSceneTest::TearDown()
{
    // SetUp returns early when skipped, so there is no scene to clear.
    if (IsSkipped())
        return;
    ClearScene();
}

void GameSceneTest::Build(const std::string& entities)
{
    BuildSceneFromString("{\"SceneName\": \"GameTest\", \"Entities\": [" + entities + "]}");
}

void GameSceneTest::BuildFromFile(const std::string& entities)
{
    // The counter gives every load in the process its own file (scene1.json, scene2.json, and so
    // on). `scenePath` keeps the last one so a test can load it again.
    static int count = 0;
    scenePath = TempPath("scene" + std::to_string(++count) + ".json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // LoadSceneFile reads it.
    std::ofstream(scenePath, std::ios::binary) << "{\"SceneName\": \"GameTest\", \"Entities\": [" + entities + "]}";
    std::string error;
    ASSERT_TRUE(LoadSceneFile(scenePath, error)) << error;
}

void GameSceneTest::Step(double seconds)
{
    // Everything this frame runs reads this delta time.
    Frame().deltaTime = seconds;
    // Collisions run before the update walk, and window actions run last.
    UpdateCollisions();
    UpdateRootEntities();
    UpdateActions();
}

void GameSceneTest::WalkTo(float x, float y, double seconds)
{
    Entity* player = FindEntity("PlayerCharacter");
    ASSERT_NE(player, nullptr);
    // The player is placed directly at z 0 with no movement in between, and a single frame then
    // runs at the new place.
    player->transform.SetWorldPosition({x, y, 0.0f});
    Step(seconds);
}

std::string Player(int id, float x, float y)
{
    // The player has a dynamic body, a 0.8 box collider, a hit sound and a controller with default
    // settings.
    return EntityText(id, "PlayerCharacter", x, y,
                      R"({"componentName": "PhysicsComponent", "isKinematic": false},
                         {"componentName": "ColliderComponent", "size": {"x": 0.8, "y": 0.8}},
                         {"componentName": "AudioComponent", "filename": "Hit_04"},
                         {"componentName": "CharacterControllerComponent"})");
}

std::string WindowEntity(int id, const std::string& name, bool open, const std::string& extraComponents)
{
    // The camera gets ID id + 1000 (window 901 uses camera 1901) and comes first in the text. The
    // window names it through cameraEntityID.
    const std::string camera = EntityText(id + 1000, name + "Camera", 0, 0,
                                          R"({"componentName": "CameraComponent", "orthographicSize": 2})");
    const std::string window =
        EntityText(id, name, 0, 0,
                   R"({"componentName": "WindowComponent", "windowName": ")" + name + R"(", "isEnabled": )" +
                       (open ? "true" : "false") +
                       R"(, "isCameraStatic": true, "windowRatio": {"x": 4, "y": 3}, "windowScale": 0.2, "cameraEntityID": )" +
                       std::to_string(id + 1000) + "}" + (extraComponents.empty() ? "" : ", " + extraComponents));
    return camera + ", " + window;
}

std::string StandardWindows(bool toolsOpen)
{
    // Only the game window is always open. The three tool windows follow `toolsOpen`.
    return WindowEntity(901, "GameWindow", true) + ", " + WindowEntity(902, "EMPWindow", toolsOpen) + ", " +
           WindowEntity(903, "EMFWindow", toolsOpen) + ", " + WindowEntity(904, "InventoryWindow", toolsOpen);
}

std::string Trigger(int id, const std::string& name, float x, float y, const std::string& components)
{
    return EntityText(id, name, x, y,
                      R"({"componentName": "ColliderComponent", "isTrigger": true, "size": {"x": 1, "y": 1}})" +
                          (components.empty() ? "" : ", " + components));
}

std::string Group(int id, const std::string& name, const std::string& components, const std::string& children,
                  bool active, float x, float y)
{
    return EntityText(id, name, x, y, components, children, active);
}

std::string Point(int id, const std::string& name, float x, float y) { return EntityText(id, name, x, y, ""); }

GameWindow* Window(const char* name) { return GameWindowManager::Get().FindWindow(name); }

bool IsOpen(const char* name)
{
    GameWindow* window = Window(name);
    // A window that is not found counts as closed.
    return window && window->isOpen;
}

glm::vec3 WorldPosition(const char* entityName)
{
    Entity* entity = FindEntity(entityName);
    // A missing entity gives a NaN vector, so any equality or range check on it fails.
    return entity ? entity->transform.WorldPosition() : glm::vec3(NAN);
}

} // namespace gametest
