// How the player's keys become movement, through the real frame loop: a press
// of any length moves him speed x its length, also at 15 frames a second and
// for a tap between two frames; a straight walk into the edge of a gap slides
// round its corner when the edge blocks little of him; a player found inside a
// wall is moved to the nearest free place.
#include <cmath>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "physics/Collider.h"
#include "platform/Input.h"
#include "physics/PhysicsComponent.h"
#include "physics/SquareColliderComponent.h"
#include "physics/WallProbe.h"

using nlohmann::json;

namespace {

glm::vec2 At(const Entity* e) { return glm::vec2(e->transform.WorldPosition()); }

json Tile(float x0, float y0, float x1, float y1)
{
    return {{"min", {{"x", x0}, {"y", y0}}}, {"max", {{"x", x1}, {"y", y1}}}};
}

// The test scene with other walls.
json WithWalls(json scene, const json& tiles)
{
    for (json& entity : scene["Entities"])
        if (entity["EntityName"] == "Walls")
            entity["Components"][0]["tiles"] = tiles;
    return scene;
}

class PlayerMovementTest : public ControllerTest {
protected:
    // Between the cases of a table: each case's scripted clock starts again
    // at the same time, so the key times of the last one must go.
    void NextCase()
    {
        ClearScene();
        *Ctx().input = InputState(); // as a new run starts
    }
};

TEST_F(PlayerMovementTest, APressOfAnyLengthMovesSpeedTimesItsLength)
{
    struct Press {
        double start, seconds; // from the first frame's time
    };
    const std::vector<Press> presses = {
        {0.1, 0.02},  // a tap between two frames at 15 a second
        {0.1, 0.1}, {0.13, 0.2}, {0.5, 0.25}, {0.41, 0.37}, {0.2, 1.0},
    };
    for (double fps : {60.0, 15.0})
        for (const Press& p : presses) {
            SCOPED_TRACE(testing::Message() << fps << " frames a second, " << p.seconds << " s from " << p.start);
            Load(WithWalls(Scene(), json::array()));
            ScriptedInput input(1.0 / fps);
            const double t0 = input.now;
            input.KeyDownAtTime(t0 + p.start, GLFW_KEY_D);
            input.KeyUpAtTime(t0 + p.start + p.seconds, GLFW_KEY_D);
            input.RunFrames(static_cast<int>((p.start + p.seconds) * fps) + 4);
            EXPECT_NEAR(At(player).x, kSpeed * p.seconds, 1e-4);
            EXPECT_NEAR(At(player).y, 0.0f, 1e-6);
            NextCase();
        }
}

TEST_F(PlayerMovementTest, OverlappingPressesMoveAlongEachStretchAndDiagonalsAreNotFaster)
{
    Load(WithWalls(Scene(), json::array()));
    ScriptedInput input(1.0 / 15.0);
    const double t0 = input.now;
    // D for 0.3 s; W for the middle 0.1 s of it; then S and W together, which cancel.
    input.KeyDownAtTime(t0 + 0.1, GLFW_KEY_D);
    input.KeyDownAtTime(t0 + 0.2, GLFW_KEY_W);
    input.KeyUpAtTime(t0 + 0.3, GLFW_KEY_W);
    input.KeyUpAtTime(t0 + 0.4, GLFW_KEY_D);
    input.KeyDownAtTime(t0 + 0.5, GLFW_KEY_W);
    input.KeyDownAtTime(t0 + 0.5, GLFW_KEY_S);
    input.KeyUpAtTime(t0 + 0.8, GLFW_KEY_W);
    input.KeyUpAtTime(t0 + 0.8, GLFW_KEY_S);
    input.RunFrames(20);
    const float diagonal = 0.1f / std::sqrt(2.0f);
    EXPECT_NEAR(At(player).x, kSpeed * (0.2f + diagonal), 1e-4);
    EXPECT_NEAR(At(player).y, kSpeed * diagonal, 1e-4);
}

TEST_F(PlayerMovementTest, KeysHeldWhilePausedMoveNothing)
{
    Load(WithWalls(Scene(), json::array()));
    ScriptedInput input(1.0 / 60.0);
    input.At(2, [] { Frame().paused = true; });
    input.At(2, [&input] { input.KeyDown(GLFW_KEY_D); });
    input.At(30, [&input] { input.KeyUp(GLFW_KEY_D); });
    input.At(40, [] { Frame().paused = false; });
    input.RunFrames(60);
    EXPECT_NEAR(At(player).x, 0.0f, 1e-6);
}

// The player's unit-wide box (0.75) walks at a one-unit gap in a wall, his
// centre off the gap's middle by `offset` across the way: a third of a tile
// and a little more (the box overlaps the wall by offset - 0.125) is turned
// round the corner; more stops him at the wall.
TEST_F(PlayerMovementTest, AStraightWalkIntoTheEdgeOfAGapSlidesRoundItsCorner)
{
    struct Case {
        const char* what;
        int key;
        float offset;
        bool through;
    };
    const Case cases[] = {
        {"right, a little high", GLFW_KEY_D, 0.3f, true},
        {"right, a little low", GLFW_KEY_D, -0.3f, true},
        {"right, just within reach high", GLFW_KEY_D, 0.49f, true},
        {"right, just within reach low", GLFW_KEY_D, -0.49f, true},
        {"right, just beyond reach high", GLFW_KEY_D, 0.53f, false},
        {"right, just beyond reach low", GLFW_KEY_D, -0.53f, false},
        {"up, a little right", GLFW_KEY_W, 0.49f, true},
        {"up, a little left", GLFW_KEY_W, -0.49f, true},
        {"up, beyond reach right", GLFW_KEY_W, 0.53f, false},
        {"up, beyond reach left", GLFW_KEY_W, -0.53f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool right = c.key == GLFW_KEY_D;
        // Walls 5.5..6.5 ahead with the gap -0.5..0.5 across the way.
        const json tiles = right ? json::array({Tile(5.5f, 0.5f, 6.5f, 5.0f), Tile(5.5f, -5.0f, 6.5f, -0.5f)})
                                 : json::array({Tile(0.5f, 5.5f, 5.0f, 6.5f), Tile(-5.0f, 5.5f, -0.5f, 6.5f)});
        Load(WithWalls(Scene(), tiles));
        player->transform.SetWorldPosition(right ? glm::vec3(0.0f, c.offset, 0.2f) : glm::vec3(c.offset, 0.0f, 0.2f));
        ScriptedInput input(1.0 / 60.0);
        Hold(input, c.key, 0, 150);
        input.RunFrames(152); // 2.5 s: 10 units at 4 a second
        const float ahead = right ? At(player).x : At(player).y;
        const float across = right ? At(player).y : At(player).x;
        if (c.through) {
            EXPECT_GT(ahead, 6.5f + 0.375f) << "through the gap";
            EXPECT_LE(std::abs(across), 0.125f + 1e-4f) << "inside the gap's width";
        } else {
            EXPECT_NEAR(ahead, kStopX, 1e-4f) << "stopped by the wall";
            EXPECT_NEAR(across, c.offset, 1e-4f) << "not moved across";
        }
        NextCase();
    }
}

// Walls that push a box from one tile into the next cannot free him; the
// controller moves him to the nearest place where he overlaps no wall.
TEST_F(PlayerMovementTest, APlayerWedgedInWallsIsMovedToTheNearestFreePlace)
{
    json block = json::array();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            block.push_back(Tile(5.0f + i, -1.5f + j, 6.0f + i, -0.5f + j));
    struct Case {
        const char* what;
        json tiles;
        glm::vec2 at;
        glm::vec2 nearTo; // where the nearest free place is
    };
    const Case cases[] = {
        // Two walls half a unit apart: each push lands him in the other. Free
        // left of x 4.125 (1.5 away) or right of 7.375 (1.75 away).
        {"between two walls narrower than he is",
         json::array({Tile(4.5f, -5.0f, 5.5f, 5.0f), Tile(6.0f, -5.0f, 7.0f, 5.0f)}), {5.7f, 0.0f}, {4.125f, 0.0f}},
        // Inside a block of nine tiles, a little above its middle: out of the top.
        {"inside a block of tiles", block, {6.5f, 0.3f}, {6.5f, 1.875f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(WithWalls(Scene(), c.tiles));
        player->transform.SetWorldPosition({c.at.x, c.at.y, 0.2f});
        ScriptedInput input(1.0 / 60.0);
        input.RunFrames(3);
        EXPECT_FALSE(OverlapsWalls(GetWorldBox(*GetComponent<SquareColliderComponent>(player))));
        EXPECT_LT(glm::length(At(player) - c.nearTo), 0.1f) << At(player).x << ", " << At(player).y;
        NextCase();
    }
}

} // namespace
