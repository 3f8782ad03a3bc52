/*
 * Tests square colliders through the ColliderTest fixture and its helpers MakeBox, AddBody,
 * Position, HookRecorder and UpdateCollisions. It covers the pairwise Collide test with its depth
 * and normal, and how one body pass shares the push between two entities according to the bodies
 * they carry. It also checks which colliders sit out that pass, how triggers are reported, the
 * point and segment tests, and the registry rows and JSON keys. Each case ends with ClearScene, so
 * the next case starts with an empty collider list. HookRecorder::events is a shared static log,
 * so a case clears it before checking it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ColliderTestSupport.h"
#include "base/Context.h"
#include "ecs/ComponentRegistry.h"
#include "physics/CameraColliderComponent.h"
#include "physics/Collisions.h"

namespace {

// Checks each component within 1e-5, because positions and normals come out of float arithmetic.
void ExpectVec3(glm::vec3 actual, glm::vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

} // namespace

TEST_F(ColliderTest, CollideTakesTheAxisOfLeastOverlapWithTheNormalAwayFromTheOther)
{
    struct Case {
        const char* what;
        glm::vec2 other;     // centre of the second unit box; the first sits at the origin
        glm::vec2 scale;     // of the second box
        bool hit;
        float depth;
        glm::vec3 normal;    // as seen from the first box
    };
    // Unit boxes overlap by 1 minus the centre distance on each axis. For (0.8, 0.5), x overlaps
    // 0.2 and y overlaps 0.5, so the depth is 0.2 along x, and the normal points -x, away from B.
    // For (0.7, 0.7), both overlaps are 0.3 and y is chosen. A box scaled by 2 at 1.4 spans 0.4 to
    // 2.4, so it overlaps -0.5 to 0.5 by 0.1.
    const Case cases[] = {
        {"0.2 in x, 0.5 in y", {0.8f, 0.5f}, {1, 1}, true, 0.2f, {-1, 0, 0}},
        {"the same from the left", {-0.8f, 0.5f}, {1, 1}, true, 0.2f, {1, 0, 0}},
        {"y is the smaller overlap", {0.3f, -0.9f}, {1, 1}, true, 0.1f, {0, 1, 0}},
        {"equal overlaps choose y", {0.7f, 0.7f}, {1, 1}, true, 0.3f, {0, -1, 0}},
        {"touching edges hit with depth 0", {1.0f, 0.0f}, {1, 1}, true, 0.0f, {-1, 0, 0}},
        {"apart", {1.5f, 0.0f}, {1, 1}, false, 0.0f, {0, 0, 0}},
        {"scaled box reaches further", {1.4f, 0.0f}, {2, 2}, true, 0.1f, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SquareColliderComponent* a = MakeBox("A", {0, 0});
        SquareColliderComponent* b = MakeBox("B", c.other, c.scale);
        // The member form is compared with the free Collide taking the boxes in the other order.
        const CollisionResult r = a->Collide(b);
        EXPECT_EQ(r.hit, c.hit);
        EXPECT_NEAR(r.depth, c.depth, 1e-5f);
        ExpectVec3(r.normal, c.normal);
        if (c.hit) {
            // Seen from the other box the normal turns round.
            const CollisionResult back = Collide(*b, *a);
            EXPECT_NEAR(back.depth, c.depth, 1e-5f);
            ExpectVec3(back.normal, -c.normal);
        }
        ClearScene();
    }
}

TEST_F(ColliderTest, CenterAndSizeOffsetTheBoxInLocalSpace)
{
    SquareColliderComponent* a = MakeBox("A", {0, 0});
    // B at 3 with scale 2 spans 2 to 4, which is clear of A's -0.5 to 0.5.
    SquareColliderComponent* b = MakeBox("B", {3, 0}, {2, 2});
    EXPECT_FALSE(a->Collide(b).hit);
    // Local centre (-1, 0) under scale 2 puts B's box at x 0..2; size 1 local is 2 wide.
    b->center = {-1, 0};
    const CollisionResult r = a->Collide(b);
    EXPECT_TRUE(r.hit);
    // B now spans 0 to 2 and A spans -0.5 to 0.5, so the overlap is 0.5.
    EXPECT_NEAR(r.depth, 0.5f, 1e-5f);
    // A's box shrunk to 0.5 and moved left spans -0.85..-0.35.
    a->size = {0.5f, 0.5f};
    a->center = {-0.6f, 0.0f};
    EXPECT_FALSE(a->Collide(b).hit);
}

// Which side takes how much of the depth, by the bodies the two entities carry.
TEST_F(ColliderTest, TheBodyPassSharesTheDepthByBody)
{
    enum Body { NONE, MOVING, KINEMATIC };
    struct Case {
        const char* what;
        Body a, b;
        float moveA, moveB; // distance each is pushed apart along x
    };
    // These boxes overlap by 0.2 in x, as in the first Collide case, so the two moves add up to
    // 0.2 whenever either side can move.
    const Case cases[] = {
        {"two moving bodies share it", MOVING, MOVING, 0.1f, 0.1f},
        {"a kinematic body does not move, the other takes all", KINEMATIC, MOVING, 0.0f, 0.2f},
        {"the same in the other list order", MOVING, KINEMATIC, 0.2f, 0.0f},
        {"a body against a box without physics takes all", MOVING, NONE, 0.2f, 0.0f},
        {"a kinematic body pushes a box without physics away", KINEMATIC, NONE, 0.0f, 0.2f},
        {"two boxes without physics stay", NONE, NONE, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookRecorder::events.clear();
        SquareColliderComponent* a = MakeBox("A", {0, 0});
        SquareColliderComponent* b = MakeBox("B", {0.8f, 0.5f});
        if (c.a != NONE)
            AddBody(a, c.a == KINEMATIC);
        if (c.b != NONE)
            AddBody(b, c.b == KINEMATIC);
        UpdateCollisions();
        ExpectVec3(Position(a), {-c.moveA, 0, 0});
        ExpectVec3(Position(b), {0.8f + c.moveB, 0.5f, 0});
        // After one pass the boxes only touch, unless nothing could move.
        EXPECT_NEAR(a->Collide(b).depth, c.a == NONE && c.b == NONE ? 0.2f : 0.0f, 1e-5f);
        ClearScene();
    }
}

TEST_F(ColliderTest, OnCollisionTellsBothEntitiesWithTheOtherColliderSharesAndPositions)
{
    SquareColliderComponent* a = MakeBox("A", {0, 0});
    SquareColliderComponent* b = MakeBox("B", {0.8f, 0.5f});
    AddBody(a, false);
    UpdateCollisions();
    // B has no body, so it never starts a resolution: one pair, A first.
    EXPECT_EQ(HookRecorder::events, (std::vector<std::string>{"Collision A", "Collision B"}));
    // contacts.at(0) throws if nothing was recorded, and gtest reports that as a failure instead
    // of an out-of-range read.
    const CollisionResult& seenByA = GetComponent<HookRecorder>(a->GetEntity())->contacts.at(0);
    EXPECT_EQ(seenByA.other, b);
    EXPECT_NEAR(seenByA.share, 0.2f, 1e-5f);
    EXPECT_NEAR(seenByA.otherShare, 0.0f, 1e-5f);
    ExpectVec3(seenByA.normal, {-1, 0, 0});
    // A's position after the pass, moved left by its whole 0.2 share.
    ExpectVec3(seenByA.position, {-0.2f, 0, 0});
    ExpectVec3(seenByA.otherPosition, {0.8f, 0.5f, 0});
    const CollisionResult& seenByB = GetComponent<HookRecorder>(b->GetEntity())->contacts.at(0);
    EXPECT_EQ(seenByB.other, a);
    EXPECT_NEAR(seenByB.share, 0.0f, 1e-5f);
    ExpectVec3(seenByB.normal, {1, 0, 0});
    ExpectVec3(seenByB.position, {0.8f, 0.5f, 0});
}

TEST_F(ColliderTest, DisabledTriggerAndInactiveCollidersTakeNoPartInTheBodyPass)
{
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer.
        void (*change)(SquareColliderComponent* other);
    };
    const Case cases[] = {
        {"disabled", [](SquareColliderComponent* o) { o->SetEnabled(false); }},
        {"trigger", [](SquareColliderComponent* o) { o->isTrigger = true; }},
        {"inactive entity", [](SquareColliderComponent* o) { o->GetEntity()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookRecorder::events.clear();
        SquareColliderComponent* a = MakeBox("A", {0, 0});
        SquareColliderComponent* b = MakeBox("B", {0.8f, 0.5f});
        AddBody(a, false);
        c.change(b);
        UpdateCollisions();
        ExpectVec3(Position(a), {0, 0, 0});
        for (const std::string& e : HookRecorder::events)
            EXPECT_NE(e.rfind("Collision", 0), 0u) << e;
        // The same change on the body's own collider keeps it out as well.
        ClearScene();
        a = MakeBox("A", {0, 0});
        b = MakeBox("B", {0.8f, 0.5f});
        AddBody(a, false);
        c.change(a);
        UpdateCollisions();
        ExpectVec3(Position(a), {0, 0, 0});
        ExpectVec3(Position(b), {0.8f, 0.5f, 0});
        ClearScene();
    }
}

TEST_F(ColliderTest, TriggersAreToldEveryFrameBothWays)
{
    SquareColliderComponent* box = MakeBox("Player", {0, 0});
    SquareColliderComponent* trigger = MakeBox("Door", {0.5f, 0});
    trigger->isTrigger = true;
    AddBody(box, false);
    for (int frame = 0; frame < 2; ++frame)
        UpdateCollisions();
    // Triggers push nothing.
    ExpectVec3(Position(box), {0, 0, 0});
    // Each frame reports the pair once, body first, so two frames give four entries.
    EXPECT_EQ(HookRecorder::events,
              (std::vector<std::string>{"Trigger Player", "Trigger Door", "Trigger Player", "Trigger Door"}));
    EXPECT_EQ(GetComponent<HookRecorder>(box->GetEntity())->triggers.at(0), trigger);
    EXPECT_EQ(GetComponent<HookRecorder>(trigger->GetEntity())->triggers.at(0), box);

    // Two overlapping triggers are reported twice per frame; a disabled one not at all.
    ClearScene();
    HookRecorder::events.clear();
    SquareColliderComponent* t1 = MakeBox("T1", {0, 0});
    SquareColliderComponent* t2 = MakeBox("T2", {0.5f, 0});
    SquareColliderComponent* off = MakeBox("Off", {0.2f, 0});
    t1->isTrigger = t2->isTrigger = off->isTrigger = true;
    off->SetEnabled(false);
    UpdateCollisions();
    // Off overlaps both triggers but is disabled and never appears. T1 and T2 each open a report
    // of the same pair.
    EXPECT_EQ(HookRecorder::events,
              (std::vector<std::string>{"Trigger T1", "Trigger T2", "Trigger T2", "Trigger T1"}));
}

TEST_F(ColliderTest, PointAndSegmentTestsOnTheEdge)
{
    // A unit box at (10, 20) scaled by 4: x 8..12, y 18..22.
    SquareColliderComponent* box = MakeBox("Box", {10, 20}, {4, 4});
    struct Case {
        glm::vec2 p;
        bool strict, inclusive;
    };
    // Points on the edge are inside only for the inclusive test, and 12.01 is just past the right
    // edge.
    const Case points[] = {
        {{10, 20}, true, true},  {{8, 20}, false, true}, {{12, 22}, false, true},
        {{10, 18}, false, true}, {{12.01f, 20}, false, false},
    };
    for (const Case& c : points) {
        EXPECT_EQ(box->ContainsPointStrict(c.p), c.strict) << c.p.x << "," << c.p.y;
        EXPECT_EQ(box->ContainsPoint(c.p), c.inclusive) << c.p.x << "," << c.p.y;
    }
    struct Segment {
        const char* what;
        glm::vec2 p, q; // current, previous
        bool hit;
    };
    // For the slab case, the segment from (0, 10) to (20, 50) is inside x 8 to 12 for t 0.4 to
    // 0.6, but inside y 18 to 22 only for t 0.2 to 0.3. The two ranges never meet, so it misses.
    const Segment segments[] = {
        {"resting exactly on the edge", {8, 20}, {8, 20}, true},
        {"ending on the edge", {12, 19}, {30, 19}, true},
        {"crossing right through", {0, 20}, {20, 20}, true},
        {"crossing diagonally", {5, 15}, {15, 25}, true},
        {"vertical through the box", {9, 0}, {9, 40}, true},
        {"vertical beside the box", {7, 0}, {7, 40}, false},
        {"vertical along the edge", {8, 0}, {8, 40}, true},
        {"pointing at it but stopping short", {6, 20}, {0, 20}, false},
        {"its line meets both slabs but never at once", {20, 50}, {0, 10}, false},
        {"resting outside", {0, 0}, {0, 0}, false},
    };
    for (const Segment& s : segments)
        EXPECT_EQ(box->IntersectsSegment(s.p, s.q), s.hit) << s.what;
}

TEST_F(ColliderTest, RegistryRowsAndSceneKeys)
{
    // The scene name maps to the class SquareColliderComponent, and the lookup is case-sensitive.
    const ComponentRow* row = Ctx().components->Find("ColliderComponent");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->className, "SquareColliderComponent");
    EXPECT_EQ(row->pass, ComponentPass::First);
    EXPECT_EQ(Ctx().components->Find("colliderComponent"), nullptr);
    const ComponentRow* camera = Ctx().components->Find("CameraColliderComponent");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->pass, ComponentPass::First);

    Entity* entity = CreateEntity("Wall");
    // Creating the component through the registry by its scene name also puts it on the collider
    // list.
    Component* added = AddComponentByName(entity, "ColliderComponent");
    auto* box = dynamic_cast<SquareColliderComponent*>(added);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ColliderList(), (std::vector<Collider*>{box}));
    EXPECT_EQ(box->cursorState, CURSOR_OUTSIDE);
    EXPECT_EQ(box->size, glm::vec2(1, 1));

    // Absent keys keep their values.
    Deserialize(nlohmann::json::parse(R"({"componentName": "ColliderComponent", "size": {"x": 2, "y": 3}})"), entity);
    // Only size was given, so enabled, isTrigger and center keep their defaults.
    EXPECT_TRUE(box->enabled);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(box->center, glm::vec2(0, 0));
    EXPECT_EQ(box->size, glm::vec2(2, 3));
    Deserialize(nlohmann::json::parse(
                    R"({"componentName": "ColliderComponent", "enabled": false, "isTrigger": true, "center": {"x": 0.5, "y": -1}})"),
                entity);
    EXPECT_FALSE(box->enabled);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, glm::vec2(0.5f, -1));
    // Once present, both members are needed.
    EXPECT_THROW(box->from_json(nlohmann::json::parse(R"({"center": {"x": 1}})")), nlohmann::json::exception);
    EXPECT_THROW(box->from_json(nlohmann::json::parse(R"({"isTrigger": 1})")), nlohmann::json::type_error);

    nlohmann::json out;
    box->to_json(out);
    // Under the table's name, so that it loads back.
    EXPECT_EQ(out, nlohmann::json::parse(R"({"componentName": "ColliderComponent", "enabled": false, "isTrigger": true,
        "center": {"x": 0.5, "y": -1}, "size": {"x": 2, "y": 3}})"));

    // The camera collider is no collider: it never joins the list.
    Component* cameraCollider = AddComponentByName(entity, "CameraColliderComponent");
    ASSERT_NE(dynamic_cast<CameraColliderComponent*>(cameraCollider), nullptr);
    // The camera collider reads the shared enabled key but still leaves the list at one entry.
    cameraCollider->from_json(nlohmann::json::parse(R"({"enabled": false})"));
    EXPECT_FALSE(cameraCollider->enabled);
    EXPECT_EQ(ColliderList().size(), 1u);

    // Destroying the entity takes its collider out of the list.
    ClearScene();
    // ClearScene destroys the Wall entity, and its collider leaves the list with it.
    EXPECT_TRUE(ColliderList().empty());
}
