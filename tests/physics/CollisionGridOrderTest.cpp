// The collision pass on its grid against the plain loop over every pair, on
// random scenes: bodies (some kinematic), solid boxes, triggers, disabled and
// inactive ones, children that ride on moving parents, rotated and mirrored
// boxes, boxes larger than the whole scene, and callbacks that teleport their
// entity, switch another one off or add a new box in the middle of the pass.
// Both must make the same calls in the same order with the same contacts, and
// leave every entity in the same place, bit for bit.
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "physics/Collider.h"
#include "physics/Collisions.h"
#include "physics/SquareColliderComponent.h"

namespace {

std::vector<std::string>* journal = nullptr;

std::string Hex(glm::vec3 v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%a %a %a)", v.x, v.y, v.z);
    return text;
}

std::string NameOf(const Collider* collider) { return collider ? collider->GetEntity()->name : "?"; }

class Body : public Component, public IPhysicsBody {
public:
    bool kinematic = false;
    bool IsKinematic() const override { return kinematic; }
};

// Writes every collision and trigger call into the journal.
class Witness : public Component {
public:
    void OnCollision(const CollisionResult& c) override
    {
        journal->push_back("collision " + entity->name + " with " + NameOf(c.other) + " n" + Hex(c.normal) + " d" +
                           Hex({c.depth, c.share, c.otherShare}) + " at " + Hex(c.position) + Hex(c.otherPosition));
    }
    void OnTrigger(Collider* other) override { journal->push_back("trigger " + entity->name + " by " + NameOf(other)); }
};

// Jumps its entity across the scene the first times it is told of a trigger.
class Teleporter : public Component {
public:
    int jumpsLeft = 2;
    glm::vec3 jump{0.0f};
    void OnTrigger(Collider*) override
    {
        if (jumpsLeft-- > 0)
            entity->transform.SetWorldPosition(entity->transform.WorldPosition() + jump);
    }
};

// Switches another entity off (and on again next time) when it collides.
class Switcher : public Component {
public:
    Entity* target = nullptr;
    void OnCollision(const CollisionResult&) override
    {
        if (target)
            target->SetActive(!target->ActiveSelf);
    }
};

// Adds a new trigger box where it stands, once.
class Spawner : public Component {
public:
    bool spawned = false;
    void OnTrigger(Collider*) override
    {
        if (spawned)
            return;
        spawned = true;
        Entity* made = CreateEntity(entity->name + " spawn");
        made->transform.position = entity->transform.WorldPosition() + glm::vec3(0.3f, -0.2f, 0.0f);
        made->transform.RecalculateTransform();
        AddComponent<SquareColliderComponent>(made)->isTrigger = true;
        AddComponent<Witness>(made);
    }
};

struct Mover {
    Entity* entity;
    glm::vec3 velocity;
};

// One random scene; the same seed gives the same scene.
std::vector<Mover> BuildScene(uint32_t seed, int count)
{
    std::mt19937 random(seed);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    const float side = std::sqrt(static_cast<float>(count)) * 1.6f; // a fixed density
    std::vector<Mover> movers;
    std::vector<Entity*> made;
    for (int i = 0; i < count; ++i) {
        Entity* entity = CreateEntity("E" + std::to_string(i));
        entity->transform.position = {uniform(0, side), uniform(0, side), 0.0f};
        entity->transform.scale = {uniform(0.4f, 2.5f), uniform(0.4f, 2.5f), 1.0f};
        if (chance(0.1f))
            entity->transform.scale.x = -entity->transform.scale.x; // mirrored
        if (chance(0.1f))
            entity->transform.rotation = 1.5707964f; // a quarter turn
        if (chance(0.01f))
            entity->transform.scale = {side * 3, side * 3, 1.0f}; // covers everything
        entity->transform.RecalculateTransform();
        SquareColliderComponent* box = AddComponent<SquareColliderComponent>(entity);
        box->center = {uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f)};
        box->isTrigger = chance(0.15f);
        box->SetEnabled(!chance(0.05f));
        AddComponent<Witness>(entity);
        if (!box->isTrigger && chance(0.25f)) {
            Body* body = AddComponent<Body>(entity);
            body->kinematic = chance(0.3f);
            movers.push_back({entity, {uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f), 0.0f}});
            if (chance(0.3f)) {
                // A box riding on the body.
                Entity* child = new Entity();
                child->name = entity->name + " rider";
                child->parent = entity;
                entity->children.push_back(child);
                child->transform.position = {uniform(-1, 1), uniform(-1, 1), 0.0f};
                child->transform.RecalculateTransform();
                AddComponent<SquareColliderComponent>(child)->isTrigger = chance(0.5f);
                AddComponent<Witness>(child);
            }
            if (chance(0.1f) && !made.empty())
                AddComponent<Switcher>(entity)->target = made[random() % made.size()];
        }
        if (chance(0.05f)) {
            Teleporter* teleporter = AddComponent<Teleporter>(entity);
            teleporter->jump = {uniform(-side / 2, side / 2), uniform(-side / 2, side / 2), 0.0f};
        }
        if (chance(0.03f))
            AddComponent<Spawner>(entity);
        if (chance(0.05f))
            entity->SetActive(false);
        made.push_back(entity);
    }
    return movers;
}

// Several frames: the bodies drift, then the collision pass runs.
std::vector<std::string> RunFrames(uint32_t seed, int count, bool grid)
{
    ClearScene();
    std::vector<std::string> lines;
    journal = &lines;
    std::vector<Mover> movers = BuildScene(seed, count);
    SetCollisionBroadphase(grid);
    for (int frame = 0; frame < 6; ++frame) {
        lines.push_back("frame " + std::to_string(frame));
        for (const Mover& m : movers)
            m.entity->transform.SetWorldPosition(m.entity->transform.WorldPosition() + m.velocity);
        UpdateCollisions();
    }
    SetCollisionBroadphase(true);
    for (Collider* collider : ColliderList())
        lines.push_back("end " + NameOf(collider) + " " + Hex(collider->GetEntity()->transform.WorldPosition()));
    journal = nullptr;
    ClearScene();
    return lines;
}

size_t CountStarting(const std::vector<std::string>& lines, const std::string& prefix)
{
    size_t n = 0;
    for (const std::string& line : lines)
        n += line.rfind(prefix, 0) == 0;
    return n;
}

} // namespace

TEST(CollisionGridOrderTest, TheGridMakesTheSameCallsInTheSameOrderAsEveryPair)
{
    struct Case {
        uint32_t seed;
        int count;
    };
    for (const Case c : {Case{1, 40}, Case{2, 150}, Case{3, 150}, Case{4, 400}, Case{5, 400}, Case{6, 900}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + std::to_string(c.count) + " boxes");
        const std::vector<std::string> everyPair = RunFrames(c.seed, c.count, false);
        const std::vector<std::string> onGrid = RunFrames(c.seed, c.count, true);
        // The scenes are busy enough to say something.
        EXPECT_GT(CountStarting(everyPair, "collision "), 20u);
        EXPECT_GT(CountStarting(everyPair, "trigger "), 20u);
        ASSERT_EQ(onGrid.size(), everyPair.size());
        for (size_t i = 0; i < onGrid.size(); ++i)
            if (onGrid[i] != everyPair[i]) {
                ADD_FAILURE() << "line " << i << ": grid \"" << onGrid[i] << "\", every pair \"" << everyPair[i]
                              << "\"";
                break;
            }
    }
}

// The callbacks that change the scene under the pass did happen: the runs
// above compare passes that had to notice them.
TEST(CollisionGridOrderTest, TheScenesTeleportSwitchAndSpawnDuringThePass)
{
    ClearScene();
    std::vector<std::string> lines;
    journal = &lines;
    BuildScene(4, 400);
    const size_t before = ColliderList().size();
    std::vector<Teleporter*> teleporters;
    std::vector<Switcher*> switchers;
    for (Entity* root : CurrentScene().rootEntities) {
        if (Teleporter* t = GetComponent<Teleporter>(root))
            teleporters.push_back(t);
        if (Switcher* s = GetComponent<Switcher>(root))
            switchers.push_back(s);
    }
    UpdateCollisions();
    UpdateCollisions();
    EXPECT_GT(ColliderList().size(), before);
    size_t jumped = 0;
    for (Teleporter* t : teleporters)
        jumped += t->jumpsLeft < 2;
    EXPECT_GT(jumped, 0u);
    EXPECT_FALSE(switchers.empty());
    journal = nullptr;
    ClearScene();
}
