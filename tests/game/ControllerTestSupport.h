// The character controller in the real frame loop: a small scene with a game
// window whose camera follows it, the player with its body, box and
// controller, and a wall, driven by scripted keys.
#pragma once
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/GlContext.h"
#include "support/ScriptedInput.h"

class CharacterControllerComponent;
class Entity;
class GameWindow;
class PhysicsComponent;

class ControllerTest : public GlTest {
protected:
    // Player speed of the test scene.
    static constexpr float kSpeed = 4.0f;
    // The wall's near face (x) and where the player's box stops against it.
    static constexpr float kWallFace = 5.5f;
    static constexpr float kStopX = kWallFace - 0.375f;

    void SetUp() override;
    void TearDown() override;

    // The scene's entities; `player` may be changed before Load.
    nlohmann::json Scene(bool withPhysics = true) const;
    void Load(const nlohmann::json& scene);

    // Key down at `at`, up at `until` (frames); pressed in frame at + 1.
    static void Hold(ScriptedInput& input, int key, int at, int until);

    Entity* player = nullptr;
    CharacterControllerComponent* controller = nullptr;
    PhysicsComponent* body = nullptr;
    GameWindow* gameWindow = nullptr;
};
