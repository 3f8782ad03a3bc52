// Ghosts in small scenes stepped as the frame loop does: following within
// sight, patrolling between two points, the stun and its end, the visibility
// by the detector's ranges, the module reset bringing back a ghost removed by
// a hit, ghosts that cannot move or cannot see the player, and the detector's
// slot left empty by a reload.
#include <string>

#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "game/GhostComponent.h"
#include "game/ToolsComponent.h"
#include "GameTestSupport.h"
#include "physics/SquareColliderComponent.h"
#include "game/GhostParticle.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"

using namespace gametest;

namespace {

// The detector's two ranges, the same values HunterWithTools writes into its ToolsComponent; the
// visibility table uses them as its edge distances.
constexpr float kRed = 2.0f;
constexpr float kYellow = 4.0f;

// Builds a JSON position with z fixed at 0; std::to_string writes six decimals, so 4.99f comes out
// as "4.990000" and the scene reads back the same float.
std::string Vec(float x, float y)
{
    return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"z\": 0}";
}

// The player at (0, 0) carrying the detector.
std::string HunterWithTools(bool withController = true, bool withTools = true)
{
    // Physics and collider are always present; the controller and the detector are optional, so
    // one test can drop each in turn and check the ghost's warning.
    std::string components = R"({"componentName": "PhysicsComponent", "isKinematic": false},
        {"componentName": "ColliderComponent", "size": {"x": 0.8, "y": 0.8}})";
    if (withController)
        components += R"(, {"componentName": "CharacterControllerComponent"})";
    if (withTools)
        components += R"(, {"componentName": "ToolsComponent", "redEmfRange": 2, "yellowEmfRange": 4})";
    // ReferenceID 1 at the origin, so every ghost's distance to the hunter is simply its own
    // position.
    return R"({"ReferenceID": 1, "EntityName": "PlayerCharacter", "Transform": {"position": {"x": 0, "y": 0, "z": 0}},
               "Components": [)" +
           components + "], \"Children\": []}";
}

// A ghost with a small trigger box, so it touches the hunter only when close.
std::string Ghost(int id, const std::string& name, float x, float y, const std::string& settings,
                  const std::string& children = "")
{
    // The stun and alpha fields are fixed for every ghost; `settings` is appended after them with
    // a leading comma only when it is non-empty, so an empty string leaves valid JSON with just
    // those fields.
    return "{\"ReferenceID\": " + std::to_string(id) + ", \"EntityName\": \"" + name +
           "\", \"Transform\": {\"position\": " + Vec(x, y) + R"(}, "Components": [
               {"componentName": "SpriteComponent"},
               {"componentName": "ColliderComponent", "isTrigger": true, "size": {"x": 0.1, "y": 0.1}},
               {"componentName": "GhostComponent", "stunLifetime": 2, "stunAlpha": 0.3, "redAlpha": 0.9,
                "yellowAlpha": 0.5, "greenAlpha": 0.1)" +
           (settings.empty() ? "" : ", " + settings) + "}], \"Children\": [" + children + "]}";
}

// Returns null instead of dereferencing when no entity has the name, so a failed build shows up as
// an assertion rather than a crash.
GhostComponent* GhostNamed(const char* name)
{
    Entity* entity = FindEntity(name);
    return entity ? GetComponent<GhostComponent>(entity) : nullptr;
}

float Alpha(const SpriteComponent& sprite)
{
    // A missing Alpha uniform gives -1, a value no case expects, so the comparison fails instead
    // of reading through a null pointer.
    const UniformValue* alpha = sprite.material.FindUniform("Alpha");
    return alpha ? alpha->As<float>() : -1.0f;
}

class GhostTest : public GameSceneTest {};

TEST_F(GhostTest, FollowerMovesOnlyWithinSightAndLandsOnTheHunterWhenCloserThanAStep)
{
    // Speed 4 over a quarter second: a step of exactly one unit.
    struct Case {
        float start;
        float expectedX;
    };
    // Speed 4 times 0.25 s is a one-unit step: at exactly sightRange 5 the ghost stays, so sight
    // is strictly less than the range; at 4.99 it moves to 3.99; at 0.6 a full step would
    // overshoot to -0.4, so it lands at 0.
    const Case cases[] = {
        {5.0f, 5.0f},           // at sightRange: stays
        {4.99f, 3.99f},         // just inside: one step
        {0.6f, 0.0f},           // closer than a step: onto the hunter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at x = " + std::to_string(c.start));
        // Every case reuses ReferenceIDs 1 and 10, so the previous case's entities must be gone
        // before the next build.
        ClearScene();
        Build(HunterWithTools() + ", " +
              Ghost(10, "Ghost", c.start, 0.0f, R"("ghostType": "Follow", "ghostSpeed": 4, "sightRange": 5)"));
        Step(0.25);
        const glm::vec3 at = WorldPosition("Ghost");
        EXPECT_NEAR(at.x, c.expectedX, 1e-5f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // Expected in all three cases, including the ghost at sightRange that did not move.
        EXPECT_TRUE(GhostNamed("Ghost")->Haze()->enlarged);
    }
}

TEST_F(GhostTest, VisibilityFollowsTheRangesWithTheRedEdgeShownAndTheYellowEdgeHidden)
{
    struct Case {
        float distance;
        bool spriteShown;
        float alpha;
        bool hazeShown;
    };
    // Red edge inclusive: at distances 1 and exactly 2 the sprite shows at redAlpha 0.9. At 3 it
    // is hidden at yellowAlpha 0.5 with the haze shown. Yellow edge exclusive: at exactly 4, and
    // beyond, the alpha is greenAlpha 0.1 and the haze is hidden.
    const Case cases[] = {
        {1.0f, true, 0.9f, true},
        {kRed, true, 0.9f, true},
        {3.0f, false, 0.5f, true},
        {kYellow, false, 0.1f, false},
        {6.0f, false, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at distance " + std::to_string(c.distance));
        ClearScene();
        Build(HunterWithTools() + ", " + Ghost(10, "Ghost", 0.0f, c.distance, R"("ghostType": "Still")"));
        Step();
        GhostComponent* ghost = GhostNamed("Ghost");
        ASSERT_NE(ghost, nullptr);
        ASSERT_NE(ghost->sprite, nullptr);
        EXPECT_EQ(ghost->sprite->enabled, c.spriteShown);
        EXPECT_FLOAT_EQ(Alpha(*ghost->sprite), c.alpha);
        EXPECT_EQ(ghost->Haze()->visible, c.hazeShown);
        EXPECT_FLOAT_EQ(WorldPosition("Ghost").y, c.distance);
    }
}

TEST_F(GhostTest, OnlyTheExactTypeNamesMove)
{
    // Lower-case names, an empty name and a near miss of "Follow" must all leave the ghost in
    // place.
    const char* types[] = {"follow", "patrol", "", "Follower"};
    for (const char* type : types) {
        SCOPED_TRACE(std::string("ghostType \"") + type + "\"");
        ClearScene();
        Build(HunterWithTools() + ", " +
              Ghost(10, "Ghost", 1.5f, 0.0f,
                    std::string("\"ghostType\": \"") + type + R"(", "ghostSpeed": 4, "sightRange": 5)"));
        // Two quarter-second frames at speed 4 would carry a follower two units, from 1.5 past the
        // hunter, so any movement shows in x.
        Step(0.25);
        Step(0.25);
        EXPECT_FLOAT_EQ(WorldPosition("Ghost").x, 1.5f);
        // Seen all the same: it is within the red range.
        EXPECT_TRUE(GhostNamed("Ghost")->sprite->enabled);
    }
}

TEST_F(GhostTest, PatrolReachesPointBAfterOneLegAndReturnsAfterTwo)
{
    // A at (10, 3) and B at (14, 3) are 4 units apart; at speed 2 each leg takes 2 s, which is
    // four half-second frames.
    Build(HunterWithTools() + ", " + Point(20, "A", 10, 3) + ", " + Point(21, "B", 14, 3) + ", " +
          Ghost(10, "Ghost", 10, 3,
                R"("ghostType": "Patrol", "ghostSpeed": 2, "pointAReferenceID": 20, "pointBReferenceID": 21)"));
    // The position is taken from the patrol time before the frame adds to it.
    const struct {
        int frames;
        float x;
    } checks[] = {{1, 10.0f}, {3, 12.0f}, {5, 14.0f}, {7, 12.0f}, {9, 10.0f}};
    int done = 0;
    for (const auto& check : checks) {
        SCOPED_TRACE("after " + std::to_string(check.frames) + " half-second frames");
        // `done` persists across checks, so the frames accumulate rather than restarting from zero
        // for each check.
        for (; done < check.frames; ++done)
            Step(0.5);
        EXPECT_NEAR(WorldPosition("Ghost").x, check.x, 1e-4f);
        EXPECT_FLOAT_EQ(WorldPosition("Ghost").y, 3.0f);
    }
}

TEST_F(GhostTest, PatrolThatCannotMoveStandsStillWithOneWarningNamingIt)
{
    const struct {
        const char* settings;
        const char* fault;
    } cases[] = {
        {R"("ghostType": "Patrol", "ghostSpeed": 0, "pointAReferenceID": 20, "pointBReferenceID": 21)",
         "needs a ghostSpeed above 0"},
        {R"("ghostType": "Patrol", "ghostSpeed": 2, "pointAReferenceID": 20)", "needs both patrol points"},
        {R"("ghostType": "Patrol", "ghostSpeed": 2)", "needs both patrol points"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        ClearScene();
        // Created after ClearScene and scoped to the loop body, so each case counts only the lines
        // from its own build and frames.
        LogCapture log;
        Build(HunterWithTools() + ", " + Point(20, "A", 10, 3) + ", " + Point(21, "B", 14, 3) + ", " +
              Ghost(10, "Lurker", 12, 5, c.settings));
        for (int i = 0; i < 5; ++i)
            Step(0.5);
        const glm::vec3 at = WorldPosition("Lurker");
        EXPECT_FLOAT_EQ(at.x, 12.0f);
        EXPECT_FLOAT_EQ(at.y, 5.0f);
        // Exactly one warning over five frames: the fault is reported once, not on every frame.
        EXPECT_EQ(log.Count(std::string("Ghost \"Lurker\" ") + c.fault + "; it stands still.", LOG_LEVEL_WARNING), 1);
    }
}

TEST_F(GhostTest, GhostWithoutHunterOrDetectorStandsStillHiddenWithOneWarning)
{
    const struct {
        bool controller;
        bool tools;
        const char* missing;
    } cases[] = {{false, true, "started character controller"}, {true, false, "ToolsComponent"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        ClearScene();
        LogCapture log;
        Build(HunterWithTools(c.controller, c.tools) + ", " +
              Ghost(10, "Ghost", 1.0f, 0.0f, R"("ghostType": "Follow", "ghostSpeed": 4, "sightRange": 5)"));
        for (int i = 0; i < 3; ++i)
            Step(0.1);
        GhostComponent* ghost = GhostNamed("Ghost");
        EXPECT_FLOAT_EQ(WorldPosition("Ghost").x, 1.0f);
        EXPECT_FALSE(ghost->sprite->enabled);
        EXPECT_FALSE(ghost->Haze()->visible);
        EXPECT_EQ(log.Count(std::string("Ghost \"Ghost\" has no ") + c.missing + " in the scene; it stands still, hidden.",
                            LOG_LEVEL_WARNING),
                  1);
    }
}

TEST_F(GhostTest, StunEndsOnTheFirstFrameTheTimerReachesItsLifetime)
{
    // The slow speed keeps the first frame's step small, so the ghost is still short of the hunter
    // when it is stunned.
    Build(HunterWithTools() + ", " +
          Ghost(10, "Ghost", 1.0f, 0.0f, R"("ghostType": "Follow", "ghostSpeed": 0.5, "sightRange": 5)"));
    Step(0.5);
    GhostComponent* ghost = GhostNamed("Ghost");
    const float before = WorldPosition("Ghost").x;
    // The stun takes effect at once, before any frame: the collider is off, the haze frozen and
    // the alpha at stunAlpha 0.3.
    StunGhost(ghost);
    EXPECT_FALSE(ghost->collider->enabled);
    EXPECT_TRUE(ghost->Haze()->frozen);
    EXPECT_FLOAT_EQ(Alpha(*ghost->sprite), 0.3f);
    // Three half-second frames add up to 1.5 s, under stunLifetime 2, so the Follow ghost stays
    // stunned and does not move.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("stunned frame " + std::to_string(frame));
        Step(0.5);
        EXPECT_TRUE(ghost->stunned);
        EXPECT_FALSE(ghost->collider->enabled);
        EXPECT_FLOAT_EQ(WorldPosition("Ghost").x, before);
    }
    // The fourth frame brings the timer to exactly 2, and the stun ends on that frame rather than
    // the next, so the check is "reached", not "passed".
    Step(0.5); // the timer reaches 2
    EXPECT_FALSE(ghost->stunned);
    EXPECT_TRUE(ghost->collider->enabled);
    EXPECT_FALSE(ghost->Haze()->frozen);
}

TEST_F(GhostTest, StunningAStunnedGhostRestartsItsStun)
{
    Build(HunterWithTools() + ", " + Ghost(10, "Ghost", 1.0f, 0.0f, R"("ghostType": "Still")"));
    Step();
    GhostComponent* ghost = GhostNamed("Ghost");
    StunGhost(ghost);
    Step(1.5);
    // Stunning again 1.5 s in restarts the timer, so the later check is only 1.5 s into the second
    // stun.
    StunGhost(ghost);
    Step(1.5); // 3 s since the first stun, 1.5 s since the second
    EXPECT_TRUE(ghost->stunned);
    EXPECT_FALSE(ghost->collider->enabled);
    // The extra 0.5 s brings the second stun to 2 s, ending it.
    Step(0.5);
    EXPECT_FALSE(ghost->stunned);
}

TEST_F(GhostTest, TouchRemovesTheGhostUntilResetBringsItBackAtItsStart)
{
    Build(HunterWithTools() + ", " +
          Ghost(10, "Ghost", 3.0f, 0.0f, R"("ghostType": "Follow", "ghostSpeed": 100, "sightRange": 5)"));
    Step(0.1); // onto the hunter
    Step(0.1); // the touch
    Entity* ghostEntity = FindEntity("Ghost");
    EXPECT_FALSE(ghostEntity->ActiveSelf);
    EXPECT_EQ(PlayerController()->hitCount, 1);
    GhostComponent* ghost = GhostNamed("Ghost");
    // The ghost is stunned before the reset so the checks can show that the reset clears the stun,
    // the frozen haze and the disabled collider.
    StunGhost(ghost);
    // The reset also reactivates the ghost removed by the touch and puts it back at its start (3,
    // 0).
    ResetEntity(ghostEntity);
    EXPECT_TRUE(ghostEntity->ActiveSelf);
    EXPECT_FALSE(ghost->stunned);
    EXPECT_FALSE(ghost->Haze()->frozen);
    EXPECT_TRUE(ghost->collider->enabled);
    EXPECT_FLOAT_EQ(WorldPosition("Ghost").x, 3.0f);
    EXPECT_FLOAT_EQ(WorldPosition("Ghost").y, 0.0f);
}

TEST_F(GhostTest, DetectorSlotIsEmptyAfterTheSceneGoes)
{
    BuildFromFile(HunterWithTools());
    ToolsComponent* first = ActiveTools();
    ASSERT_NE(first, nullptr);
    // Clearing the scene must empty the detector slot, not leave it pointing at the destroyed
    // component.
    ClearScene();
    EXPECT_EQ(ActiveTools(), nullptr);
    BuildFromFile(HunterWithTools());
    EXPECT_NE(ActiveTools(), nullptr);
    // After the rebuild the slot names the new player's detector.
    EXPECT_EQ(ActiveTools(), GetComponent<ToolsComponent>(FindEntity("PlayerCharacter")));
}

} // namespace
