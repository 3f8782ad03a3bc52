/*
 * Checks the entity tree that the scene owns: defaults from CreateEntity, the active flags and
 * their propagation, the parent-to-child transform chain, name lookup, the per-hook walks and
 * teardown. Each test builds a small tree from scene roots plus hand-linked children, then drives
 * the free functions UpdateEntity, DrawEntity, ResetEntity, NotifyTrigger, DestroyEntity and
 * ClearScene. RecorderComponent counts the hooks it receives and appends "Hook:EntityName" strings
 * to the fixture's events list, so order can be compared exactly. The SceneTest fixture provides
 * the scene and the events list.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestComponents.h"
#include "base/Context.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/EntityRegistry.h"
#include "ecs/SceneEvents.h"
#include "support/LogCapture.h"

namespace {

// Tolerance for float comparisons after rotations: cos(pi / 2) in float is only near zero, so
// exact equality would fail.
constexpr float kEps = 1e-5f;

// A parent with one child, both roots of their own small tree owned by the scene.
Entity* AddChild(Entity* parent, const std::string& name)
{
    // Links only the parent and child pointers: the child is not put in rootEntities, so walks and
    // searches reach it only through parent->children. Its ParentActiveInHierarchy stays at its
    // default, and the parent's transform is not recalculated.
    Entity* child = new Entity();
    child->name = name;
    child->parent = parent;
    parent->children.push_back(child);
    return child;
}

using EntityTest = SceneTest;

} // namespace

TEST_F(EntityTest, DefaultEntity)
{
    Entity* e = CreateEntity("Box");
    // CreateEntity appends the new entity to the current scene's rootEntities, which is empty at
    // the start of each test.
    ASSERT_EQ(CurrentScene().rootEntities.size(), 1u);
    EXPECT_EQ(CurrentScene().rootEntities[0], e);
    EXPECT_EQ(e->name, "Box");
    EXPECT_EQ(e->renderLayer, 1u);
    EXPECT_EQ(e->ReferenceID, 0u);
    EXPECT_TRUE(e->ActiveSelf && e->ParentActiveInHierarchy && e->IsWorldSpace);
    EXPECT_EQ(e->transform.entity, e);
    EXPECT_EQ(e->transform.scale, glm::vec3(1.0f));
    EXPECT_EQ(e->transform.model, glm::mat4(1.0f));
    // A plain constructed Entity gets the default name, unlike CreateEntity, which sets the one
    // passed in.
    Entity plain;
    EXPECT_EQ(plain.name, "New Entity");
}

TEST_F(EntityTest, InactiveParentStopsUpdatesUntilSwitchedBackOn)
{
    Entity* parent = CreateEntity("Parent");
    Entity* child = AddChild(parent, "Child");
    Entity* grandchild = AddChild(child, "Grandchild");
    auto* recorder = AddComponent<RecorderComponent>(child);
    auto* deep = AddComponent<RecorderComponent>(grandchild);

    // A new child under an inactive parent stays "parent active" until someone propagates.
    parent->ActiveSelf = false;
    EXPECT_TRUE(child->IsActive());
    // PropagateActive pushes the parent's state into the descendants' ParentActiveInHierarchy and
    // leaves their ActiveSelf alone. It reaches the grandchild two levels down, not just the
    // direct child.
    parent->PropagateActive();
    EXPECT_TRUE(child->ActiveSelf);
    EXPECT_FALSE(child->IsActive());
    EXPECT_FALSE(grandchild->IsActive());
    // UpdateEntity checks IsActive, so neither Update hook runs while the chain above is off.
    UpdateEntity(child);
    UpdateEntity(grandchild);
    EXPECT_EQ(recorder->updates, 0);
    EXPECT_EQ(deep->updates, 0);

    // SetActive both sets ActiveSelf and propagates, so the whole chain turns back on without a
    // separate PropagateActive call.
    parent->SetActive(true);
    EXPECT_TRUE(child->IsActive());
    EXPECT_TRUE(grandchild->IsActive());
    // The root walk descends through children: one call reaches both the child and the grandchild,
    // once each.
    UpdateRootEntities();
    EXPECT_EQ(recorder->updates, 1);
    EXPECT_EQ(deep->updates, 1);

    // A child switched off keeps its own descendants off, whatever the root says.
    child->SetActive(false);
    // The child's own SetActive(false) propagates down to the grandchild but does not touch the
    // parent above it.
    EXPECT_FALSE(grandchild->IsActive());
    EXPECT_TRUE(parent->IsActive());
}

TEST_F(EntityTest, RotatedParentTurnsChild)
{
    Entity* parent = CreateEntity("Parent");
    Entity* child = AddChild(parent, "Child");
    child->transform.position = {1.0f, 0.0f, 0.0f};
    // Rotation is one angle in radians: a quarter turn takes the x axis onto y, as the checks
    // below show.
    parent->transform.rotation = static_cast<float>(M_PI / 2.0);
    // Only the parent is recalculated, yet the child's model reflects the rotation, so
    // recalculation carries on into the children.
    parent->transform.RecalculateTransform();
    const glm::vec3 world = child->transform.WorldPosition();
    EXPECT_NEAR(world.x, 0.0f, kEps);
    EXPECT_NEAR(world.y, 1.0f, kEps);
    EXPECT_NEAR(world.z, 0.0f, kEps);
    // Column-major: the translation sits in elements 12, 13, 14.
    const float* m = &child->transform.model[0][0];
    // m[13] is column 3, row 1, which is the child's world y of 1.
    EXPECT_NEAR(m[13], 1.0f, kEps);
    // The child's own x axis now points along world y.
    EXPECT_NEAR(m[1], 1.0f, kEps);
    // Moving the rotated parent to (0, 1, 0) carries the child along.
    parent->transform.position = {0.0f, 1.0f, 0.0f};
    // With the parent at (0, 1, 0), the child's world position is parent position + rotated (1, 0,
    // 0) = (0, 1) + (0, 1) = (0, 2).
    parent->transform.RecalculateTransform();
    EXPECT_NEAR(child->transform.WorldPosition().x, 0.0f, kEps);
    EXPECT_NEAR(child->transform.WorldPosition().y, 2.0f, kEps);
}

TEST_F(EntityTest, TransformOrderIsTranslateRotateScale)
{
    // The four-argument constructor builds the model matrix at once; no RecalculateTransform call
    // is needed before using it.
    Entity e("E", {5.0f, 0.0f, 0.0f}, static_cast<float>(M_PI / 2.0), {2.0f, 3.0f, 1.0f});
    // Local (1, 1): scaled to (2, 3), rotated to (-3, 2), moved to (2, 2).
    const glm::vec4 p = e.transform.model * glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_NEAR(p.x, 2.0f, kEps);
    EXPECT_NEAR(p.y, 2.0f, kEps);
}

TEST_F(EntityTest, SetWorldPositionUnderScaledParent)
{
    Entity* parent = CreateEntity("Parent");
    parent->transform.position = {1.0f, 1.0f, 0.0f};
    parent->transform.scale = {2.0f, 2.0f, 2.0f};
    parent->transform.RecalculateTransform();
    Entity* child = AddChild(parent, "Child");
    Entity* grandchild = AddChild(child, "Grandchild");
    grandchild->transform.position = {0.0f, 1.0f, 0.0f};
    // SetWorldPosition turns the world target into a local one through the parent: ((3, 1, 0) -
    // (1, 1, 0)) / 2 = (1, 0, 0).
    child->transform.SetWorldPosition({3.0f, 1.0f, 0.0f});
    EXPECT_NEAR(child->transform.position.x, 1.0f, kEps);
    EXPECT_NEAR(child->transform.position.y, 0.0f, kEps);
    EXPECT_NEAR(child->transform.position.z, 0.0f, kEps);
    // The subtree moves with it: (3, 1) plus 2 × (0, 1).
    EXPECT_NEAR(grandchild->transform.WorldPosition().y, 3.0f, kEps);
    EXPECT_NEAR(grandchild->transform.WorldPosition().x, 3.0f, kEps);

    // A root has no parent, so the world target is stored unchanged as its local position.
    parent->transform.SetWorldPosition({-4.0f, 0.0f, 2.0f});
    EXPECT_EQ(parent->transform.position, glm::vec3(-4.0f, 0.0f, 2.0f));
}

TEST_F(EntityTest, GetChildOutOfRangeLogsOneErrorLine)
{
    Entity* box = CreateEntity("Box");
    Entity* a = AddChild(box, "A");
    Entity* b = AddChild(box, "B");
    LogCapture log;
    // In-range lookups log nothing.
    EXPECT_EQ(box->GetChild(0), a);
    EXPECT_EQ(box->GetChild(1), b);
    EXPECT_TRUE(log.Lines().empty());

    // Any index outside [0, children.size()) returns nullptr and logs one error naming the entity,
    // the index and the bounds. Negative indices are printed signed.
    EXPECT_EQ(box->GetChild(-1), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_ERROR);
    EXPECT_EQ(log.Lines()[0].message,
              "Box: could not get child at index: -1. The index is out of the bounds [0, 2) of the children vector.");
    EXPECT_EQ(box->GetChild(2), nullptr);
    EXPECT_EQ(log.Lines().back().message,
              "Box: could not get child at index: 2. The index is out of the bounds [0, 2) of the children vector.");
}

TEST_F(EntityTest, FindEntityTakesTheFirstMatchDepthFirst)
{
    Entity* first = CreateEntity("First");
    Entity* branch = AddChild(first, "Branch");
    Entity* deep = AddChild(branch, "Twin");
    Entity* shallow = AddChild(first, "Twin");
    // The root named Twin comes last in rootEntities, so it is reached only if First's whole
    // subtree has no match.
    Entity* root = CreateEntity("Twin");
    (void)shallow;
    (void)root;
    LogCapture log;
    // Depth-first: First's first branch is searched to the bottom before its second child.
    EXPECT_EQ(FindEntity("Twin"), deep);
    EXPECT_EQ(FindEntity("Branch"), branch);
    // A node is tested before its descendants.
    branch->name = "Twin";
    EXPECT_EQ(FindEntity("Twin"), branch);
    // FindEntityInChildren searches only the descendants of the given entity: branch, now named
    // Twin itself, is skipped and the grandchild is returned.
    EXPECT_EQ(FindEntityInChildren("Twin", branch), deep);
    // Matching is on the whole name and is case-sensitive; a miss returns nullptr without logging.
    EXPECT_EQ(FindEntity("twin"), nullptr);
    EXPECT_EQ(FindEntity("Twi"), nullptr);
    EXPECT_EQ(FindEntity("Nobody"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EntityTest, WalksReachWhatIsAddedDuringTheWalk)
{
    Entity* e = CreateEntity("Spawner");
    AddComponent<SpawnerComponent>(e);
    UpdateRootEntities();
    // SpawnerComponent adds this recorder from its own Update. The recorder already has one
    // update, so components added during the walk are visited in that same walk.
    auto* recorder = GetComponent<RecorderComponent>(e);
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->updates, 1);

    // A root created by an Update hook is updated in the same frame.
    struct Creator : Component {
        void Update() override
        {
            // The FindEntity guard creates the late root once; without it, every Update of Creator
            // would add another root.
            if (!FindEntity("Late root"))
                AddComponent<RecorderComponent>(CreateEntity("Late root"));
        }
    };
    AddComponent<Creator>(CreateEntity("Creator"));
    // The walk picks up the root appended to rootEntities while it runs and updates it in this
    // frame.
    UpdateRootEntities();
    Entity* late = FindEntity("Late root");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(GetComponent<RecorderComponent>(late)->updates, 1);
}

TEST_F(EntityTest, DrawReachesDisabledComponentsUpdateDoesNot)
{
    Entity* e = CreateEntity("E");
    auto* recorder = AddComponent<RecorderComponent>(e);
    recorder->enabled = false;
    // Only Update honours the component's enabled flag. Draw, Reset and OnTrigger still reach the
    // disabled recorder, once each.
    UpdateEntity(e);
    DrawEntity(e, nullptr, true);
    ResetEntity(e);
    NotifyTrigger(e, nullptr);
    EXPECT_EQ(recorder->updates, 0);
    EXPECT_EQ(recorder->draws, 1);
    EXPECT_EQ(recorder->resets, 1);
    EXPECT_EQ(recorder->triggers, 1);
}

TEST_F(EntityTest, DrawWalkFollowsActiveSelfAndSpace)
{
    Entity* root = CreateEntity("Root");
    Entity* screen = AddChild(root, "Screen");
    Entity* world = AddChild(screen, "World");
    screen->IsWorldSpace = false;
    for (Entity* e : {root, screen, world})
        AddComponent<RecorderComponent>(e);

    // The third argument picks the pass: true draws entities with IsWorldSpace set, false the
    // others. The walk still descends through non-matching entities, so World under the
    // screen-space Screen draws here. All three Start hooks run on this first walk, before any
    // Draw.
    DrawEntity(root, nullptr, true);
    EXPECT_EQ(events, (std::vector<std::string>{"Start:Root", "Start:Screen", "Start:World", "Draw:Root", "Draw:World"}));
    events.clear();
    // Start does not run again; only Screen matches the screen-space pass.
    DrawEntity(root, nullptr, false);
    EXPECT_EQ(events, (std::vector<std::string>{"Draw:Screen"}));

    // Only ActiveSelf counts for drawing: an entity under an inactive parent that
    // was never told still draws when the walk starts below that parent.
    events.clear();
    screen->ActiveSelf = false;
    // An entity with ActiveSelf off is neither drawn nor walked into, so World under it is skipped
    // too.
    DrawEntity(root, nullptr, true);
    EXPECT_EQ(events, (std::vector<std::string>{"Draw:Root"}));
    events.clear();
    screen->PropagateActive();
    DrawEntity(world, nullptr, true);
    EXPECT_EQ(events, (std::vector<std::string>{"Draw:World"}));
}

TEST_F(EntityTest, ResetCoversTheTreeTriggerOnlyTheEntity)
{
    Entity* root = CreateEntity("Root");
    Entity* child = AddChild(root, "Child");
    root->ActiveSelf = false;
    AddComponent<RecorderComponent>(root);
    AddComponent<RecorderComponent>(child);
    events.clear();
    // Reset covers the whole tree even though the root's ActiveSelf is off; the trigger goes to
    // the root alone.
    ResetEntity(root);
    NotifyTrigger(root, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Reset:Root", "Reset:Child", "OnTrigger:Root"}));
}

TEST_F(EntityTest, DestroyRunsHooksThenChildrenThenDeletes)
{
    Entity* root = CreateEntity("Root");
    Entity* child = AddChild(root, "Child");
    AddComponent<RecorderComponent>(root);
    AddComponent<RecorderComponent>(child);
    root->ReferenceID = 4;
    child->ReferenceID = 5;
    CurrentScene().entityRegistry[4] = root;
    CurrentScene().entityRegistry[5] = child;
    CurrentScene().entityRegistry[6] = nullptr;
    events.clear();
    // The root is taken out of rootEntities first, so nothing left in the scene points at it once
    // DestroyEntity deletes it.
    CurrentScene().rootEntities.clear();
    DestroyEntity(root);
    // Each child is destroyed fully, including its delete, between the parent's OnDestroy and the
    // parent's delete.
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy:Root", "OnDestroy:Child", "delete:Child", "delete:Root"}));
    // No entry points at a destroyed entity; other entries stay.
    EXPECT_EQ(CurrentScene().entityRegistry.count(4), 0u);
    EXPECT_EQ(CurrentScene().entityRegistry.count(5), 0u);
    EXPECT_EQ(CurrentScene().entityRegistry.count(6), 1u);
}

namespace {
int windowsDestroyed = 0;
// Installed as the scene's cleared callback, so the count shows how many times ClearScene fires
// it.
void CountDestroyedWindows() { ++windowsDestroyed; }

// Searches the scene while it is being torn down.
class SearchOnDestroy : public Component {
public:
    void OnDestroy() override { found = FindEntity("First") != nullptr; }
    // Static so the result can be read after the component has been deleted with its entity.
    static inline bool found = true;
};
} // namespace

TEST_F(EntityTest, ClearSceneDestroysLastRootFirstAndEmptiesTheRegistry)
{
    Entity* first = CreateEntity("First");
    Entity* second = CreateEntity("Second");
    AddComponent<RecorderComponent>(first);
    AddComponent<RecorderComponent>(second);
    AddComponent<SearchOnDestroy>(second);
    CurrentScene().entityRegistry[1] = first;
    FindEntityById(99); // a null entry for an ID nobody has
    events.clear();
    windowsDestroyed = 0;
    // ClearScene calls this hook once per clear, checked below.
    Ctx().sceneEvents->cleared = CountDestroyedWindows;
    // Roots are destroyed from last to first, each fully before the next. All entries are dropped
    // from the registry, the null one from the unknown-ID lookup included.
    ClearScene();
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy:Second", "delete:Second", "OnDestroy:First", "delete:First"}));
    EXPECT_TRUE(SearchOnDestroy::found); // First still existed while Second went
    EXPECT_TRUE(CurrentScene().rootEntities.empty());
    EXPECT_TRUE(CurrentScene().entityRegistry.empty());
    EXPECT_EQ(windowsDestroyed, 1);
}
