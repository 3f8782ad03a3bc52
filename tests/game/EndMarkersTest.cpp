// The scene's markers of the end of the game: the goal's component and the
// lose window's references, read and written as the scene file has them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ecs/Entity.h"
#include "ecs/EntityRegistry.h"
#include "game/LoseWindowComponent.h"
#include "game/WinWindowComponent.h"

namespace {

TEST(EndMarkers, TheLoseWindowKeepsItsNumbersAndTheEntitiesThatHaveThem)
{
    Entity* camera = CreateEntity("LoseCamera");
    CurrentScene().entityRegistry[41] = camera;
    LoseWindowComponent lose;
    lose.from_json(nlohmann::json::parse(
        R"({"loseCamera_ID": 41, "restart_ID": 42, "quit_ID": 5000000000, "enabled": false})"));
    EXPECT_EQ(lose.loseCameraId, 41u);
    EXPECT_EQ(lose.loseCamera, camera);
    // An ID no entity has is kept as a number and names nothing.
    EXPECT_EQ(lose.restartId, 42u);
    EXPECT_EQ(lose.restart, nullptr);
    // IDs are 32-bit numbers.
    EXPECT_EQ(lose.quitId, static_cast<uint32_t>(5000000000ull));
    EXPECT_EQ(lose.menuId, 0u);
    EXPECT_FALSE(lose.enabled);

    nlohmann::json out;
    lose.to_json(out);
    // The numbers as read, the entities or not.
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "LoseWindowComponent", "loseCamera_ID": 41,
        "restart_ID": 42, "quit_ID": 705032704, "menu_ID": 0, "enabled": false})"));
    try {
        lose.from_json(nlohmann::json::parse(R"({"enabled": "yes"})"));
        FAIL() << "\"enabled\" must be a boolean";
    } catch (const nlohmann::json::type_error& e) {
        EXPECT_EQ(e.id, 302);
    }
    ClearScene();
}

TEST(EndMarkers, TheGoalWritesOnlyItsNameAndEnabled)
{
    WinWindowComponent goal;
    goal.from_json(nlohmann::json::parse(R"({"componentName": "WinWindowComponent", "enabled": false})"));
    EXPECT_FALSE(goal.enabled);
    nlohmann::json out;
    goal.to_json(out);
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "WinWindowComponent", "enabled": false})"));
}

} // namespace
