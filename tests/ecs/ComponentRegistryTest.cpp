/*
 * Tests the component name table and the scene functions that use it. ComponentRegistry::Add<T>
 * appends a row with a scene name, a class name, a type and a pass; Find matches names exactly;
 * adding a name twice ends the program. AddComponentByName adds only first-pass names. Deserialize
 * reads JSON into a first-pass component the entity already has, and creates a second-pass
 * component just before reading into it. When there is nothing to read into, Deserialize returns
 * nullptr and logs a warning naming the entity.
 */
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestComponents.h"
#include "ecs/ComponentRegistry.h"
#include "support/LogCapture.h"

using nlohmann::json;

namespace {
using RegistryTest = SceneTest;
}

// A registry is a plain table: rows come back in the order they were added
// (not sorted by name), each logged under its own class's name, and a name is
// found only when it matches exactly.
TEST(ComponentRegistry, RowsKeepTheirOrderAndTheirClassNames)
{
    ComponentRegistry registry;
    registry.Add<ValuesComponent>("TestValues", ComponentPass::First);
    registry.Add<LateComponent>("TestLate", ComponentPass::Second);
    // "A" would sort before the other names, so the expected list shows that insertion order is
    // kept.
    registry.Add<DerivedRecorderComponent>("A", ComponentPass::First);

    std::vector<std::string> order;
    for (const ComponentRow& row : registry.All())
        order.push_back(row.sceneName + "=" + row.className);
    EXPECT_EQ(order, (std::vector<std::string>{"TestValues=ValuesComponent", "TestLate=LateComponent",
                                               "A=DerivedRecorderComponent"}));
    ASSERT_NE(registry.Find("TestLate"), nullptr);
    EXPECT_EQ(registry.Find("TestLate")->pass, ComponentPass::Second);
    // The row's type field points at a std::type_info, hence the dereference.
    EXPECT_EQ(*registry.Find("A")->type, typeid(DerivedRecorderComponent));
    EXPECT_EQ(registry.Find("a"), nullptr);
    EXPECT_EQ(registry.Find("TestLat"), nullptr);
    // A new registry finds nothing, so rows are not shared between instances.
    EXPECT_EQ(ComponentRegistry().Find("TestLate"), nullptr); // each registry holds only its own rows
}

TEST(ComponentRegistryDeathTest, ANameAddedTwiceStopsTheProgram)
{
    ComponentRegistry registry;
    registry.Add<ValuesComponent>("TestValues", ComponentPass::First);
    // The pattern escapes the parentheses because EXPECT_DEATH treats it as a regular expression.
    EXPECT_DEATH(registry.Add<LateComponent>("TestValues", ComponentPass::Second),
                 "\"TestValues\" is added twice \\(ValuesComponent and LateComponent\\)");
}

TEST_F(RegistryTest, FirstPassAddsOnlyPassOneNames)
{
    Entity* e = CreateEntity("E");
    LogCapture log;
    EXPECT_NE(AddComponentByName(e, "TestRecorder"), nullptr);
    // A second-pass name is refused here and logs nothing. It is created only through Deserialize.
    EXPECT_EQ(AddComponentByName(e, "TestLate"), nullptr);   // pass 2: not yet
    EXPECT_EQ(AddComponentByName(e, "testRecorder"), nullptr); // case matters
    EXPECT_EQ(AddComponentByName(e, "TestRecorder "), nullptr);
    EXPECT_EQ(AddComponentByName(e, "Nothing"), nullptr);
    ASSERT_EQ(e->components.size(), 1u);
    EXPECT_NE(GetComponent<RecorderComponent>(e), nullptr);
    // None of the refusals above logged anything.
    EXPECT_TRUE(log.Lines().empty());
    // A duplicate through the table gets AddComponent's warning.
    EXPECT_EQ(AddComponentByName(e, "TestRecorder"), nullptr);
    EXPECT_TRUE(log.Contains("could not add component of type: class RecorderComponent"));
}

TEST_F(RegistryTest, DeserializeReadsIntoTheFirstPassComponent)
{
    Entity* e = CreateEntity("E");
    auto* recorder = AddComponent<RecorderComponent>(e);
    LogCapture log;
    const json object = {{"componentName", "TestRecorder"}, {"enabled", false}, {"value", "v"}};
    // Returns the component already present, so no second one is added. enabled and value are read
    // into it.
    EXPECT_EQ(Deserialize(object, e), recorder);
    EXPECT_EQ(log.Count("DESERIALIZE: RecorderComponent", LOG_LEVEL_LOG), 1);
    EXPECT_FALSE(recorder->enabled);
    EXPECT_EQ(recorder->value, "v");
    EXPECT_EQ(e->components.size(), 1u);
}

TEST_F(RegistryTest, DeserializeAddsSecondPassComponentsRightBeforeReading)
{
    Entity* e = CreateEntity("E");
    // Clearing events leaves only this call's calls. "Start" before "from_json" shows the
    // component is added and started before its data is read.
    events.clear();
    LogCapture log;
    Component* late = Deserialize(json{{"componentName", "TestLate"}, {"value", "x"}}, e);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Start:E", "from_json:E"}));
    EXPECT_EQ(static_cast<LateComponent*>(late)->value, "x");
    EXPECT_EQ(log.Lines().front().message, "DESERIALIZE: LateComponent");
}

TEST_F(RegistryTest, NothingToReadIntoIsSkippedWithAWarning)
{
    Entity* e = CreateEntity("Box");
    LogCapture log;
    // Unknown name.
    EXPECT_EQ(Deserialize(json{{"componentName", "NoSuchComponent"}}, e), nullptr);
    EXPECT_EQ(log.Count("Box: unknown componentName \"NoSuchComponent\". The component was skipped.", LOG_LEVEL_WARNING), 1);
    // A pass-1 class the first pass never added.
    log.Clear();
    EXPECT_EQ(Deserialize(json{{"componentName", "TestRecorder"}}, e), nullptr);
    EXPECT_EQ(log.Count("Box: no RecorderComponent to read into. The component's data was skipped.", LOG_LEVEL_WARNING), 1);
    // A second pass-2 component.
    Deserialize(json{{"componentName", "TestLate"}, {"value", "first"}}, e);
    log.Clear();
    EXPECT_EQ(Deserialize(json{{"componentName", "TestLate"}, {"value", "second"}}, e), nullptr);
    EXPECT_EQ(GetComponent<LateComponent>(e)->value, "first");
    EXPECT_EQ(log.Count("Box: no LateComponent to read into. The component's data was skipped.", LOG_LEVEL_WARNING), 1);
    EXPECT_TRUE(log.Contains("could not add component of type: class LateComponent"));
}
