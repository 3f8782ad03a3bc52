// Physics bodies against tile-map walls: the push along the axis of least
// overlap, stopping non-kinematic bodies, the world-tile cache, and the frame
// integration that must not carry a body through a wall on a long frame.
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ColliderTestSupport.h"
#include "base/FrameState.h"
#include "ecs/SceneLoader.h"
#include "physics/Collisions.h"
#include "physics/PhysicsComponent.h"
#include "physics/PhysicsIntegration.h"
#include "physics/TilemapColliderComponent.h"
#include "physics/WallProbe.h"

namespace {

class TileCollisionTest : public ColliderTest {
protected:
    void TearDown() override
    {
        ColliderTest::TearDown();
    }

    // A root entity with a tile-map collider of unit tiles centred on `cells`.
    static TilemapColliderComponent* MakeWalls(std::initializer_list<glm::vec2> cells, glm::vec2 at = {0, 0})
    {
        Entity* entity = CreateEntity("Walls");
        entity->transform.position = glm::vec3(at, 0.0f);
        entity->transform.RecalculateTransform();
        TilemapColliderComponent* walls = AddComponent<TilemapColliderComponent>(entity);
        for (glm::vec2 c : cells)
            walls->tiles.emplace_back(c.x, c.y, 1.0f, 1.0f);
        return walls;
    }

    static PhysicsComponent* AddPhysics(SquareColliderComponent* box, bool kinematic, glm::vec2 velocity)
    {
        PhysicsComponent* body = AddComponent<PhysicsComponent>(box->GetEntity());
        body->isKinematic = kinematic;
        body->velocity = velocity;
        return body;
    }
};

void ExpectNear(glm::vec3 actual, glm::vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST_F(TileCollisionTest, OverlapOfATenthIsPushedBackAndStopsOnlyANonKinematicBody)
{
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "non-kinematic");
        // The wall tile at (1, 0); the unit box overlaps it 0.1 in x and 0.8 in y.
        TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}});
        SquareColliderComponent* box = MakeBox("Body", {0.1f, 0.2f});
        PhysicsComponent* body = AddPhysics(box, kinematic, {3.0f, 0.0f});

        EXPECT_TRUE(walls->ResolveAgainstTiles(*box));
        ExpectNear(Position(box), {0.0f, 0.2f});
        ASSERT_EQ(box->contacts.size(), 1u);
        EXPECT_NEAR(box->contacts[0].depth, 0.1f, 1e-5f);
        EXPECT_EQ(box->contacts[0].normal, glm::vec3(-1, 0, 0));
        EXPECT_EQ(body->velocity, kinematic ? glm::vec2(3.0f, 0.0f) : glm::vec2(0.0f));
        ClearScene();
    }
}

TEST_F(TileCollisionTest, ABoxInACornerIsPushedOutOfEachTileInTurn)
{
    // An inner corner: a wall tile to the right and one above. The box
    // overlaps the right one 0.2 in x and the upper one 0.3 in y.
    TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}, {0.0f, 1.0f}});
    SquareColliderComponent* box = MakeBox("Body", {0.2f, 0.3f});
    AddPhysics(box, false, {0, 0});

    EXPECT_TRUE(walls->ResolveAgainstTiles(*box));
    // First tile: pushed 0.2 left. Second tile, seen from the moved box: 0.3 down.
    ExpectNear(Position(box), {0.0f, 0.0f});
    ASSERT_EQ(box->contacts.size(), 2u);
    EXPECT_EQ(box->contacts[0].normal, glm::vec3(-1, 0, 0));
    EXPECT_NEAR(box->contacts[0].depth, 0.2f, 1e-5f);
    EXPECT_EQ(box->contacts[1].normal, glm::vec3(0, -1, 0));
    EXPECT_NEAR(box->contacts[1].depth, 0.3f, 1e-5f);
}

TEST_F(TileCollisionTest, TouchingRecordsAContactAndMovesNothing)
{
    TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}});
    SquareColliderComponent* box = MakeBox("Body", {0.0f, 0.25f});
    AddPhysics(box, false, {0, 0});

    EXPECT_TRUE(walls->ResolveAgainstTiles(*box));
    ExpectNear(Position(box), {0.0f, 0.25f});
    ASSERT_EQ(box->contacts.size(), 1u);
    EXPECT_EQ(box->contacts[0].depth, 0.0f);

    // Apart: no contact, and the old one is gone.
    box->GetEntity()->transform.SetWorldPosition({-0.5f, 0.25f, 0.0f});
    EXPECT_FALSE(walls->ResolveAgainstTiles(*box));
    EXPECT_TRUE(box->contacts.empty());
}

TEST_F(TileCollisionTest, WorldTilesAreRebuiltOnlyWhenTheMapsEntityMoves)
{
    TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}}, {5.0f, 0.0f});
    SquareColliderComponent* box = MakeBox("Body", {5.1f, 0.0f});
    AddPhysics(box, false, {0, 0});

    for (int i = 0; i < 3; ++i)
        walls->ResolveAgainstTiles(*box);
    EXPECT_EQ(walls->rebuildCount, 1);
    // The box moving does not matter; the map moving does.
    box->GetEntity()->transform.SetWorldPosition({5.2f, 0.0f, 0.0f});
    walls->ResolveAgainstTiles(*box);
    EXPECT_EQ(walls->rebuildCount, 1);

    Entity* map = walls->entity;
    map->transform.position = {4.9f, 0.0f, 0.0f};
    map->transform.RecalculateTransform();
    walls->ResolveAgainstTiles(*box);
    EXPECT_EQ(walls->rebuildCount, 2);
    // The moved wall (now centred at 5.9) pushes the box 0.3 left.
    ExpectNear(Position(box), {4.9f, 0.0f});
}

TEST_F(TileCollisionTest, ATriggerIsNeverPushed)
{
    TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}});
    SquareColliderComponent* trigger = MakeBox("Trigger", {0.5f, 0.0f});
    trigger->isTrigger = true;
    AddPhysics(trigger, false, {1.0f, 0.0f});

    EXPECT_FALSE(walls->ResolveAgainstTiles(*trigger));
    UpdateCollisions();
    ExpectNear(Position(trigger), {0.5f, 0.0f});
}

TEST_F(TileCollisionTest, TheTilePassSkipsBodiesWithoutPhysicsDisabledCollidersAndInactiveMaps)
{
    struct Case {
        const char* what;
        bool physics, colliderEnabled, mapActive;
        float expectedX;
    };
    const Case cases[] = {
        {"a body is pushed", true, true, true, 0.0f},
        {"a box without physics stays", false, true, true, 0.1f},
        {"a disabled collider stays (walks through walls)", true, false, true, 0.1f},
        {"an inactive map pushes nothing", true, true, false, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}});
        walls->entity->SetActive(c.mapActive);
        SquareColliderComponent* box = MakeBox("Body", {0.1f, 0.0f});
        if (c.physics)
            AddPhysics(box, false, {0, 0});
        box->SetEnabled(c.colliderEnabled);
        UpdateCollisions();
        EXPECT_NEAR(Position(box).x, c.expectedX, 1e-5f);
        ClearScene();
    }
}

TEST_F(TileCollisionTest, TilesSceneKeysGiveCentreAndSizeWithUnitDefaults)
{
    Entity* entity = CreateEntity("Walls");
    TilemapColliderComponent* walls = AddComponent<TilemapColliderComponent>(entity);
    walls->from_json(nlohmann::json::parse(R"({"tiles": [
        {"min": {"x": 1, "y": 2}, "max": {"x": 4, "y": 3}},
        {},
        {"min": {"x": 0}}]})"));
    ASSERT_EQ(walls->tiles.size(), 3u);
    EXPECT_EQ(walls->tiles[0], glm::vec4(2.5f, 2.5f, 3.0f, 1.0f));
    EXPECT_EQ(walls->tiles[1], glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(walls->tiles[2], glm::vec4(0.25f, 0.0f, 0.5f, 1.0f));

    // Written back and read again, the same tiles.
    nlohmann::json written;
    walls->to_json(written);
    TilemapColliderComponent* copy = AddComponent<TilemapColliderComponent>(CreateEntity("Copy"));
    copy->from_json(written);
    EXPECT_EQ(copy->tiles, walls->tiles);
}

TEST_F(TileCollisionTest, IntegrationMovesEnabledBodiesByVelocityTimesDeltaTime)
{
    SquareColliderComponent* moving = MakeBox("Moving", {0, 0});
    AddPhysics(moving, true, {2.0f, -1.0f});
    SquareColliderComponent* disabled = MakeBox("Disabled", {5, 5});
    AddPhysics(disabled, true, {2.0f, -1.0f})->enabled = false;
    SquareColliderComponent* inactive = MakeBox("Inactive", {9, 9});
    AddPhysics(inactive, true, {2.0f, -1.0f});
    inactive->GetEntity()->SetActive(false);

    Frame().deltaTime = 0.5;
    IntegrateVelocities();
    ExpectNear(Position(moving), {1.0f, -0.5f});
    ExpectNear(Position(disabled), {5.0f, 5.0f});
    // Bodies of inactive entities move as well.
    ExpectNear(Position(inactive), {10.0f, 8.5f});

    // Paused: nothing moves.
    Frame().deltaTime = 0.0;
    IntegrateVelocities();
    ExpectNear(Position(moving), {1.0f, -0.5f});
}

TEST_F(TileCollisionTest, AOneSecondFrameDoesNotCarryABodyThroughAOneUnitWall)
{
    struct Case {
        const char* what;
        float speed;
    };
    const Case cases[] = {{"walking speed", 5.0f}, {"fast", 40.0f}, {"very fast", 1000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A one-unit wall at x = 3; the box starts at 0 moving right.
        MakeWalls({{3.0f, 0.0f}});
        SquareColliderComponent* box = MakeBox("Body", {0.0f, 0.0f});
        PhysicsComponent* body = AddPhysics(box, false, {c.speed, 0.0f});

        Frame().deltaTime = 1.0;
        IntegrateVelocities();
        UpdateCollisions();
        // Stopped against the wall's near side, not beyond it.
        EXPECT_NEAR(Position(box).x, 2.0f, 1e-4f);
        EXPECT_EQ(body->velocity, glm::vec2(0.0f));
        ClearScene();
    }
}

TEST_F(TileCollisionTest, ALongFrameWithoutWallsStillCoversTheWholeDistance)
{
    SquareColliderComponent* box = MakeBox("Body", {0.0f, 0.0f});
    AddPhysics(box, false, {5.0f, 5.0f});
    Frame().deltaTime = 1.0;
    IntegrateVelocities();
    ExpectNear(Position(box), {5.0f, 5.0f});
}

} // namespace

namespace {

// A body touching or entering a wall keeps the part of its velocity that runs
// along the wall; only the part into the tile stops.
TEST_F(TileCollisionTest, ANonKinematicBodyKeepsTheVelocityAlongTheWall)
{
    struct Case {
        const char* what;
        glm::vec2 at;       // the unit box's centre; the wall tile is at (1, 0)
        glm::vec2 velocity; // before
        glm::vec2 after;
    };
    const Case cases[] = {
        {"head-on into the wall", {0.1f, 0.2f}, {3.0f, 0.0f}, {0.0f, 0.0f}},
        {"diagonal into the wall", {0.1f, 0.2f}, {3.0f, 2.0f}, {0.0f, 2.0f}},
        {"sliding along it, touching", {0.0f, 0.2f}, {0.0f, 4.0f}, {0.0f, 4.0f}},
        {"leaving it", {0.1f, 0.2f}, {-3.0f, 1.0f}, {-3.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TilemapColliderComponent* walls = MakeWalls({{1.0f, 0.0f}});
        SquareColliderComponent* box = MakeBox("Body", c.at);
        PhysicsComponent* body = AddPhysics(box, false, c.velocity);
        EXPECT_TRUE(walls->ResolveAgainstTiles(*box));
        EXPECT_NEAR(body->velocity.x, c.after.x, 1e-5f);
        EXPECT_NEAR(body->velocity.y, c.after.y, 1e-5f);
        ClearScene();
    }
}

// A long frame is integrated in steps with the walls resolved between them:
// a body walking along a wall it touches covers the whole distance.
TEST_F(TileCollisionTest, ALongFrameAlongATouchedWallCoversTheWholeDistance)
{
    MakeWalls({{1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 2.0f}, {1.0f, 3.0f}, {1.0f, 4.0f}});
    SquareColliderComponent* box = MakeBox("Body", {0.0f, 0.0f});
    AddPhysics(box, false, {0.0f, 4.0f});
    Frame().deltaTime = 0.5; // 2 units: eight steps of a quarter
    IntegrateVelocities();
    UpdateCollisions();
    ExpectNear(Position(box), {0.0f, 2.0f});
}

class WallProbeTest : public TileCollisionTest {};

TEST_F(WallProbeTest, TouchingIsFreeAndOverlappingIsNot)
{
    MakeWalls({{1.0f, 0.0f}});
    struct Case {
        WorldBox box;
        bool overlaps;
    };
    const Case cases[] = {
        {{-0.5f, 0.5f, -0.5f, 0.5f}, false}, // flush against the tile's left face
        {{-0.4f, 0.6f, -0.5f, 0.5f}, true},
        {{0.5f, 1.5f, 0.5f, 1.5f}, false},   // corner to corner
        {{0.6f, 1.4f, 0.4f, 1.4f}, true},
        {{3.0f, 4.0f, 0.0f, 1.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OverlapsWalls(c.box), c.overlaps) << c.box.left << ".." << c.box.right;
}

TEST_F(WallProbeTest, TheNearestFreePlaceOfABoxInsideAWall)
{
    // A wall two tiles thick at x 0.5..2.5, one tile high: a unit box is free
    // left of x 0 or right of x 3 (its centre), or above and below.
    MakeWalls({{1.0f, 0.0f}, {2.0f, 0.0f}});
    struct Case {
        const char* what;
        float x;              // the unit box's centre, y 0
        glm::vec2 nearest;    // the expected offset
    };
    const Case cases[] = {
        {"already free", -1.0f, {0.0f, 0.0f}},
        {"a hair in on the left", 0.25f, {-0.25f, 0.0f}},
        {"deep in, nearer the right", 2.75f, {0.25f, 0.0f}},
        {"in the middle, a little high: up is nearest, on the grid", 1.5f, {0.0f, 0.9375f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float y = c.x == 1.5f ? 0.1f : 0.0f;
        const WorldBox box{c.x - 0.5f, c.x + 0.5f, y - 0.5f, y + 0.5f};
        const std::optional<glm::vec2> offset = NearestFreeOffset(box, 2.0f, 0.0625f);
        ASSERT_TRUE(offset.has_value());
        EXPECT_NEAR(offset->x, c.nearest.x, 1e-5f);
        EXPECT_NEAR(offset->y, c.nearest.y, 1e-5f);
        EXPECT_FALSE(OverlapsWalls(Shifted(box, *offset)));
    }
    // Walled in beyond the reach: no place is found.
    EXPECT_FALSE(NearestFreeOffset({0.9f, 2.1f, -0.5f, 0.5f}, 0.25f, 0.0625f).has_value());
}

} // namespace
