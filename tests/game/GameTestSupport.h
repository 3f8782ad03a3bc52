// Gameplay scenes from JSON text: a clean scene around every test, the
// player, tool windows and modules as building blocks, and a step that runs
// the collision pass, the update walk and the window actions as a frame does.
#pragma once
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "support/GlContext.h"

class Entity;
class GameWindow;

namespace gametest {

class GameSceneTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the document made of `entities` (JSON entity objects joined by commas).
    void Build(const std::string& entities);
    // Writes the document to a file and loads it from there, so it can be reloaded.
    void BuildFromFile(const std::string& entities);
    std::string scenePath;

    // One frame of gameplay with this delta time.
    void Step(double seconds = 1.0 / 60.0);
    // Moves the player to (x, y) and runs one frame.
    void WalkTo(float x, float y, double seconds = 1.0 / 60.0);
};

// Entity objects. IDs are given by the caller; each window brings its camera (id + 1000).
std::string Player(int id, float x, float y);
std::string WindowEntity(int id, const std::string& name, bool open, const std::string& extraComponents = "");
// The game window and the three tool windows, IDs 901 to 904.
std::string StandardWindows(bool toolsOpen);
// A box trigger of unit size at (x, y) carrying `components` (JSON objects).
std::string Trigger(int id, const std::string& name, float x, float y, const std::string& components);
// A root entity with children, at (x, y).
std::string Group(int id, const std::string& name, const std::string& components, const std::string& children,
                  bool active = true, float x = 0.0f, float y = 0.0f);
// A plain entity at (x, y).
std::string Point(int id, const std::string& name, float x, float y);

GameWindow* Window(const char* name);
bool IsOpen(const char* name);
glm::vec3 WorldPosition(const char* entityName);

} // namespace gametest
