// The scene-wide searches menus, ghosts and end screens use to find entities
// by the components they carry.
#include <gtest/gtest.h>

#include "audio/AudioComponent.h"
#include "audio/ListenerComponent.h"
#include "ecs/EntitySearch.h"

namespace {

// Found by searches for AudioComponent, as a derived class should be.
class ChimeComponent : public AudioComponent {};

Entity* Child(Entity* parent, const std::string& name)
{
    Entity* child = new Entity();
    child->name = name;
    child->parent = parent;
    parent->children.push_back(child);
    return child;
}

std::vector<std::string> Names(const std::vector<Entity*>& entities)
{
    std::vector<std::string> names;
    for (Entity* entity : entities)
        names.push_back(entity->name);
    return names;
}

class EntitySearchTest : public ::testing::Test {
protected:
    void SetUp() override { ClearScene(); }
    void TearDown() override { ClearScene(); }
};

} // namespace

TEST_F(EntitySearchTest, WalksRootsInOrderEachTreeDepthFirstParentBeforeChildren)
{
    // A
    // ├─ A1        (audio)
    // │  └─ A1a    (chime)
    // └─ A2        (audio, inactive)
    // B            (audio)
    Entity* a = CreateEntity("A");
    Entity* a1 = Child(a, "A1");
    Entity* a1a = Child(a1, "A1a");
    Entity* a2 = Child(a, "A2");
    Entity* b = CreateEntity("B");
    AddComponent<AudioComponent>(b);
    AddComponent<AudioComponent>(a2);
    AddComponent<ChimeComponent>(a1a);
    AddComponent<AudioComponent>(a1);
    a2->SetActive(false);

    EXPECT_EQ(FindFirstEntityWith<AudioComponent>(), a1);
    EXPECT_EQ(Names(FindAllEntitiesWith<AudioComponent>()), (std::vector<std::string>{"A1", "A1a", "A2", "B"}));
    EXPECT_EQ(FindFirstEntityWith<ChimeComponent>(), a1a);
    EXPECT_EQ(Names(FindAllEntitiesWith<ChimeComponent>()), (std::vector<std::string>{"A1a"}));
}

TEST_F(EntitySearchTest, NothingToFindGivesNullAndEmpty)
{
    EXPECT_EQ(FindFirstEntityWith<AudioComponent>(), nullptr);
    CreateEntity("Lonely");
    AddComponent<AudioComponent>(CreateEntity("Voice"));
    EXPECT_EQ(FindFirstEntityWith<ListenerComponent>(), nullptr);
    EXPECT_TRUE(FindAllEntitiesWith<ListenerComponent>().empty());
}
