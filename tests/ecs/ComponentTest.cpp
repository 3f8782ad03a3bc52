/*
 * Tests AddComponent, GetComponent, HasComponent and ComponentClassName on entities from the scene
 * fixture. AddComponent sets the owning entity, appends the component and only then calls Start.
 * It first adds any components the new class needs, refuses a second component of a type already
 * present, and logs a warning naming the entity. A present derived class counts as its base.
 * GetComponent returns the first component in list order that is of the asked type or derives from
 * it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestComponents.h"
#include "ecs/Component.h"
#include "support/LogCapture.h"

namespace {

using ComponentTest = SceneTest;

// Start must see itself appended, with its entity set.
class SelfCheckComponent : public Component {
public:
    bool sawItselfAppended = false;
    int starts = 0;
    void Start() override
    {
        ++starts;
        // This runs inside Start, so true means the entity was set and the component was already
        // last in the list before Start ran.
        sawItselfAppended = entity && !entity->components.empty() && entity->components.back() == this;
    }
};

} // namespace

TEST_F(ComponentTest, AddAppendsThenStarts)
{
    Entity* e = CreateEntity("Box");
    // A component added first puts the checked one at index 1, not at the front.
    AddComponent<PlainComponent>(e);
    auto* added = AddComponent<SelfCheckComponent>(e);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->entity, e);
    EXPECT_TRUE(added->enabled);
    EXPECT_EQ(added->starts, 1);
    EXPECT_TRUE(added->sawItselfAppended);
    ASSERT_EQ(e->components.size(), 2u);
    EXPECT_EQ(e->components[1], added);
}

TEST_F(ComponentTest, SecondOfATypeIsRefusedWithTheWarning)
{
    Entity* e = CreateEntity("Box");
    auto* first = AddComponent<SpriteLikeComponent>(e);
    LogCapture log;
    // A refusal returns nullptr and logs one warning, "<entity>: could not add component of type:
    // class <Name>. …".
    EXPECT_EQ(AddComponent<SpriteLikeComponent>(e), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_WARNING);
    EXPECT_EQ(log.Lines()[0].message,
              "Box: could not add component of type: class SpriteLikeComponent. This entity already has the component.");
    ASSERT_EQ(e->components.size(), 1u);
    EXPECT_EQ(GetComponent<SpriteLikeComponent>(e), first);

    // A base class counts as present when a derived one is there.
    AddComponent<DerivedRecorderComponent>(e);
    log.Clear();
    // DerivedRecorderComponent is a RecorderComponent, so asking for the base is refused as a
    // duplicate.
    EXPECT_EQ(AddComponent<RecorderComponent>(e), nullptr);
    EXPECT_EQ(log.Count("Box: could not add component of type: class RecorderComponent. This entity already has "
                        "the component.",
                        LOG_LEVEL_WARNING),
              1);
}

TEST_F(ComponentTest, GetComponentFindsDerivedClassesInListOrder)
{
    Entity* e = CreateEntity("E");
    EXPECT_EQ(GetComponent<RecorderComponent>(e), nullptr);
    EXPECT_FALSE(HasComponent<RecorderComponent>(e));
    AddComponent<PlainComponent>(e);
    auto* derived = AddComponent<DerivedRecorderComponent>(e);
    EXPECT_EQ(GetComponent<RecorderComponent>(e), derived);
    EXPECT_TRUE(HasComponent<RecorderComponent>(e));
    // GetComponent<Component> matches every component and so returns index 0, which shows the
    // search runs in list order.
    EXPECT_EQ(GetComponent<Component>(e), e->components[0]);
    EXPECT_FALSE(HasComponent<SpriteLikeComponent>(e));
}

TEST_F(ComponentTest, AddTimeWorkAddsWhatTheComponentNeedsFirst)
{
    Entity* bare = CreateEntity("Bare");
    auto* button = AddComponent<ButtonLikeComponent>(bare);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->appendedWhenAdded);
    // Adding the button adds the sprite and then the audio component ahead of it, so the button
    // ends up third.
    ASSERT_EQ(bare->components.size(), 3u);
    EXPECT_NE(dynamic_cast<SpriteLikeComponent*>(bare->components[0]), nullptr);
    EXPECT_NE(dynamic_cast<AudioLikeComponent*>(bare->components[1]), nullptr);
    EXPECT_EQ(bare->components[2], button);

    Entity* withSprite = CreateEntity("WithSprite");
    auto* sprite = AddComponent<SpriteLikeComponent>(withSprite);
    LogCapture log;
    // The sprite already present is reused and only the audio component is added. Nothing is
    // logged, so no duplicate was attempted.
    AddComponent<ButtonLikeComponent>(withSprite);
    ASSERT_EQ(withSprite->components.size(), 3u);
    EXPECT_EQ(withSprite->components[0], sprite);
    EXPECT_NE(dynamic_cast<AudioLikeComponent*>(withSprite->components[1]), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ComponentTest, ClassesBuiltFromTheirEntity)
{
    Entity* e = CreateEntity("Owner");
    auto* built = AddComponent<BuiltFromEntityComponent>(e);
    ASSERT_NE(built, nullptr);
    // The entity's name is already there while the component is built.
    EXPECT_EQ(built->ownerName, "Owner");
    EXPECT_EQ(built->entity, e);
}

TEST(ComponentName, DemangledClassNames)
{
    // Gives the bare class name, while the warnings above print it with a "class " prefix.
    EXPECT_EQ(ComponentClassName<SpriteLikeComponent>(), "SpriteLikeComponent");
    EXPECT_EQ(ComponentClassName<DerivedRecorderComponent>(), "DerivedRecorderComponent");
}
