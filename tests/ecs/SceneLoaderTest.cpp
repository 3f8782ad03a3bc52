/*
 * Checks how scenes are built from JSON text and from files. Building walks the entity tree twice:
 * the first walk creates every entity and its pass-1 components and starts them. The second walk
 * reads each component entry's data in document order, adding and starting each pass-2 component
 * just before its data. The tests follow this through the `events` hook log and the "DESERIALIZE:
 * " log lines, then check reference resolution through the registry, key defaults, type errors,
 * duplicate IDs, and files that are missing, unreadable, special or malformed. Through the
 * SceneTest fixture, each test starts and ends on an empty scene.
 */
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestComponents.h"
#include "ecs/EntityRegistry.h"
#include "ecs/SceneLoader.h"
#include "support/LogCapture.h"
#include "support/SpecialFiles.h"
#include "support/TempFiles.h"

using nlohmann::json;

namespace {

using SceneLoaderTest = SceneTest;

// Two roots; the first has two children, one of which has a child of its own.
const char* kNestedScene = R"({
  "SceneName": "Nested",
  "Entities": [
    {"ReferenceID": 1, "EntityName": "A",
     "Transform": {"position": {"x": 2, "y": 0, "z": 0}, "rotation": 0, "scale": {"x": 1, "y": 1, "z": 1}},
     "Components": [{"componentName": "TestRecorder"}, {"componentName": "TestValues"}],
     "Children": [
       {"ReferenceID": 2, "EntityName": "A1",
        "Transform": {"position": {"x": 1, "y": 0, "z": 0}},
        "Components": [{"componentName": "TestRecorder"}],
        "Children": [{"ReferenceID": 3, "EntityName": "A1a", "Components": [{"componentName": "TestLate"}]}]},
       {"ReferenceID": 4, "EntityName": "A2", "Components": [{"componentName": "TestRecorder"}]}
     ]},
    {"ReferenceID": 5, "EntityName": "B", "Components": [{"componentName": "TestLate"}, {"componentName": "TestRecorder"}]}
  ]
})";

// Keeps only the messages that start with "DESERIALIZE: ". rfind with position 0 can match only at
// the very start, so a message holding the prefix further in is dropped.
std::vector<std::string> DeserializeLines(const LogCapture& log)
{
    std::vector<std::string> out;
    for (const LoggedLine& line : log.Lines())
        if (line.message.rfind("DESERIALIZE: ", 0) == 0)
            out.push_back(line.message);
    return out;
}

} // namespace

TEST_F(SceneLoaderTest, BuildsTreesWithRelativeTransforms)
{
    BuildSceneFromString(kNestedScene);
    EXPECT_EQ(CurrentScene().sceneName, "Nested");
    ASSERT_EQ(CurrentScene().rootEntities.size(), 2u);
    // rootEntities keeps document order, so index 0 is A and index 1 is B.
    Entity* a = CurrentScene().rootEntities[0];
    ASSERT_EQ(a->children.size(), 2u);
    Entity* a1 = a->children[0];
    EXPECT_EQ(a1->name, "A1");
    EXPECT_EQ(a1->parent, a);
    EXPECT_EQ(a1->children[0]->parent, a1);
    // A child's position is relative to its parent: (2, 0, 0) + (1, 0, 0).
    EXPECT_EQ(a1->transform.position, glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(a1->transform.WorldPosition(), glm::vec3(3.0f, 0.0f, 0.0f));
    // A1a has no Transform key, so its local position stays zero and its world position is A1's,
    // (3, 0, 0).
    EXPECT_EQ(a1->children[0]->transform.WorldPosition(), glm::vec3(3.0f, 0.0f, 0.0f));
    // The registry holds nested entities as well as roots; ID 3 sits two levels down.
    EXPECT_EQ(FindEntityById(3), a1->children[0]);
    EXPECT_EQ(FindEntityById(5), CurrentScene().rootEntities[1]);
    // B's TestLate is a pass-2 component, so this shows the second walk adds it to the right
    // entity.
    EXPECT_NE(GetComponent<LateComponent>(CurrentScene().rootEntities[1]), nullptr);
}

TEST_F(SceneLoaderTest, DeserializeLinesFollowTheSecondPass)
{
    LogCapture log;
    BuildSceneFromString(kNestedScene);
    // Each component entry gives one line naming its class, depth-first in document order. A1a's
    // pass-2 LateComponent sits between A1 and A2, so pass-2 data is read in the same walk as
    // pass-1 data, not after it. ValuesComponent writes nothing to `events` but still gets a line
    // here.
    EXPECT_EQ(DeserializeLines(log), (std::vector<std::string>{
                                         "DESERIALIZE: RecorderComponent", // A
                                         "DESERIALIZE: ValuesComponent",   // A
                                         "DESERIALIZE: RecorderComponent", // A1
                                         "DESERIALIZE: LateComponent",     // A1a
                                         "DESERIALIZE: RecorderComponent", // A2
                                         "DESERIALIZE: LateComponent",     // B
                                         "DESERIALIZE: RecorderComponent", // B
                                     }));
}

TEST_F(SceneLoaderTest, StartRunsBeforeDataPassTwoRightBeforeIt)
{
    // The pass-2 component's Start checks that an entity defined after it exists.
    LateComponent::probeName = "B";
    // With probeName "B", LateComponent::Start would append " (probe missing)" if no B were found.
    // "Start:A1a" below has no suffix, so B, which is defined after A1a, already exists when A1a's
    // component starts.
    BuildSceneFromString(kNestedScene);
    // The Start lines come from RecorderComponent (pass 1) and LateComponent (pass 2).
    // ValuesComponent writes no events, so A's second entry adds nothing here. B's two
    // "from_json:B" lines are its TestLate and then its TestRecorder, in the order of its
    // Components array.
    EXPECT_EQ(events, (std::vector<std::string>{
                          // First pass: pass-1 components start in document order.
                          "Start:A", "Start:A1", "Start:A2", "Start:B",
                          // Second pass.
                          "from_json:A", "from_json:A1",
                          "Start:A1a", "from_json:A1a", // pass 2: Start just before its data
                          "from_json:A2",
                          "Start:B", "from_json:B",     // B's TestLate, then B's recorder
                          "from_json:B",
                      }));
}

TEST_F(SceneLoaderTest, ReferencesResolveToEntitiesDefinedLater)
{
    // ReferenceID 31 is defined after Window and two levels down. TestLink is a pass-2 component,
    // so its data is read only after the first walk has created every entity.
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 10, "EntityName": "Window",
         "Components": [{"componentName": "TestLink", "targetID": 31},
                        {"componentName": "TestDerivedRecorder"}]},
        {"ReferenceID": 20, "EntityName": "Holder", "Children": [
            {"ReferenceID": 30, "Children": [{"ReferenceID": 31, "EntityName": "Camera"}]}]}
    ]})");
    Entity* window = FindEntity("Window");
    auto* link = GetComponent<LinkComponent>(window);
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->target, nullptr);
    EXPECT_EQ(link->target->name, "Camera");
    // TestDerivedRecorder makes a DerivedRecorderComponent, and a lookup by its base class finds
    // it.
    EXPECT_NE(GetComponent<RecorderComponent>(window), nullptr); // the derived class
}

TEST_F(SceneLoaderTest, ReferencesToUnknownIdsLeaveTheFieldAndRegisterNull)
{
    LogCapture log;
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 1, "EntityName": "Button", "Components": [{"componentName": "TestLink", "targetID": 77}]}]})");
    // The unknown ID leaves `target` at its nullptr default.
    EXPECT_EQ(GetComponent<LinkComponent>(CurrentScene().rootEntities[0])->target, nullptr);
    // A dead reference says which entity and key hold it.
    EXPECT_EQ(log.Count("Entity \"Button\": \"targetID\" names ReferenceID 77, which no entity has.", LOG_LEVEL_WARNING),
              1);
    // The failed lookup still added key 77 to the registry, mapped to null. So FindEntityById
    // gives null while count gives 1.
    EXPECT_EQ(FindEntityById(77), nullptr);
    EXPECT_EQ(CurrentScene().entityRegistry.count(77), 1u);
    // Now the entry exists (null): a reference to it sets the destination to
    // null, and is still reported (outside a load, without an entity).
    log.Clear();
    Entity* keep = CurrentScene().rootEntities[0];
    // ReadEntityRef returns true for a nonzero ID even when that ID names no entity; here it
    // overwrites `keep` with the registry's null entry.
    EXPECT_TRUE(ReadEntityRef(json{{"id", 77}}, "id", keep));
    EXPECT_EQ(keep, nullptr);
    EXPECT_EQ(log.Count("\"id\" names ReferenceID 77, which no entity has.", LOG_LEVEL_WARNING), 1);
    // A reference that resolves says nothing.
    log.Clear();
    EXPECT_TRUE(ReadEntityRef(json{{"id", 1}}, "id", keep));
    EXPECT_EQ(keep, CurrentScene().rootEntities[0]);
    EXPECT_TRUE(log.Lines().empty());
    // 0, what writers write for no entity, names none: quietly, the field kept,
    // nothing registered.
    EXPECT_FALSE(ReadEntityRef(json{{"id", 0}}, "id", keep));
    // Unlike 77, ID 0 leaves `keep` pointing at the root it was set to just above.
    EXPECT_EQ(keep, CurrentScene().rootEntities[0]);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(CurrentScene().entityRegistry.count(0), 0u);
}

TEST_F(SceneLoaderTest, EntityKeysAndDefaults)
{
    // Entities 1 and 2 show that a missing EntityName and a null one both give "New Entity". By
    // contrast, the type-error test shows that a null IsWorldSpace throws.
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 1},
        {"ReferenceID": 2, "EntityName": null},
        {"ReferenceID": 3, "EntityName": "Flags", "ActiveSelf": false, "ParentActiveInHierarachy": false,
         "IsWorldSpace": false, "Transform": {"rotation": true, "scale": {"x": 2, "y": 3.5, "z": false}}},
        {"ReferenceID": 4, "EntityName": "Wrong spelling", "ParentActiveInHierarchy": false}
    ]})");
    ASSERT_EQ(CurrentScene().rootEntities.size(), 4u);
    EXPECT_EQ(CurrentScene().rootEntities[0]->name, "New Entity");
    EXPECT_EQ(CurrentScene().rootEntities[1]->name, "New Entity");
    const Entity* flags = CurrentScene().rootEntities[2];
    EXPECT_FALSE(flags->ActiveSelf);
    // The key read is "ParentActiveInHierarachy", as entity 3 writes it. Entity 4's
    // "ParentActiveInHierarchy" key is ignored, so its flag keeps the default, true.
    EXPECT_FALSE(flags->ParentActiveInHierarchy);
    EXPECT_FALSE(flags->IsWorldSpace);
    // The boolean true in "rotation" converts to 1.0 instead of throwing; in the same way, the
    // scale's z of false gives 0.0.
    EXPECT_EQ(flags->transform.rotation, 1.0f);
    EXPECT_EQ(flags->transform.scale, glm::vec3(2.0f, 3.5f, 0.0f));
    // With no "position" key, the position stays zero.
    EXPECT_EQ(flags->transform.position, glm::vec3(0.0f));
    // Only the scene file's own spelling is read.
    EXPECT_TRUE(CurrentScene().rootEntities[3]->ParentActiveInHierarchy);
}

TEST_F(SceneLoaderTest, ComponentEntriesWithoutANameAreSkipped)
{
    LogCapture log;
    // The entries that are not objects (5, null, []) and the object with no componentName are all
    // skipped without a type error. Only the last entry makes a component.
    BuildSceneFromString(R"({"Entities": [{"ReferenceID": 1, "Components": [
        {"enabled": false}, 5, null, [], {"componentName": "TestRecorder", "enabled": false}]}]})");
    ASSERT_EQ(CurrentScene().rootEntities[0]->components.size(), 1u);
    // Its from_json read "enabled": false.
    EXPECT_FALSE(CurrentScene().rootEntities[0]->components[0]->enabled);
    // One DESERIALIZE line: skipped entries produce none.
    EXPECT_EQ(DeserializeLines(log).size(), 1u);
}

TEST_F(SceneLoaderTest, NamesAreCaseSensitive)
{
    LogCapture log;
    // Name lookup is exact. "testRecorder" matches no registered name, so it is skipped with a
    // warning prefixed by the entity's name, while "TestRecorder" makes the single component.
    BuildSceneFromString(R"({"Entities": [{"ReferenceID": 1, "EntityName": "E", "Components": [
        {"componentName": "testRecorder"}, {"componentName": "TestRecorder"}]}]})");
    ASSERT_EQ(CurrentScene().rootEntities[0]->components.size(), 1u);
    EXPECT_EQ(log.Count("E: unknown componentName \"testRecorder\". The component was skipped.", LOG_LEVEL_WARNING), 1);
    EXPECT_EQ(DeserializeLines(log), (std::vector<std::string>{"DESERIALIZE: RecorderComponent"}));
}

TEST_F(SceneLoaderTest, TypeErrorsPropagateFromEveryLevel)
{
    // Each case pairs a scene with the text nlohmann's type_error 302 gives after its
    // "[json.exception.type_error.302] " prefix.
    struct Case {
        const char* scene;
        const char* error;
    };
    // The cases reach every level: scene name, entity keys, transform numbers, vector members,
    // componentName and component data. A missing componentName is skipped, but a number there
    // throws. "enabled": 1 throws, although the transform accepted true as a number.
    const Case cases[] = {
        {R"({"SceneName": 3})", "type must be string, but is number"},
        {R"({"Entities": [{"ReferenceID": "1"}]})", "type must be number, but is string"},
        {R"({"Entities": [{"ReferenceID": 1, "EntityName": 5}]})", "type must be string, but is number"},
        {R"({"Entities": [{"ReferenceID": 1, "ActiveSelf": 1}]})", "type must be boolean, but is number"},
        {R"({"Entities": [{"ReferenceID": 1, "IsWorldSpace": null}]})", "type must be boolean, but is null"},
        {R"({"Entities": [{"ReferenceID": 1, "Transform": {"rotation": "0"}}]})", "type must be number, but is string"},
        {R"({"Entities": [{"ReferenceID": 1, "Transform": {"position": {"x": 0, "y": [], "z": 0}}}]})",
         "type must be number, but is array"},
        {R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": 4}]}]})",
         "type must be string, but is number"},
        {R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": "TestValues", "enabled": 1}]}]})",
         "type must be boolean, but is number"},
        {R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": "TestValues", "text": {}}]}]})",
         "type must be string, but is object"},
    };
    for (const Case& c : cases) {
        // A build that throws leaves its entities in the scene, so each case starts from a cleared
        // one.
        ClearScene();
        try {
            BuildSceneFromString(c.scene);
            // Reached only when building did not throw.
            ADD_FAILURE() << "no error for " << c.scene;
        } catch (const json::type_error& e) {
            EXPECT_EQ(e.id, 302) << c.scene;
            EXPECT_EQ(std::string(e.what()), std::string("[json.exception.type_error.302] ") + c.error) << c.scene;
        }
    }
    // "enabled": true is fine.
    ClearScene();
    BuildSceneFromString(R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": "TestValues", "enabled": true}]}]})");
    EXPECT_TRUE(CurrentScene().rootEntities[0]->components[0]->enabled);
}

TEST_F(SceneLoaderTest, ComponentNameTypeErrorComesBeforeAnyData)
{
    // The first walk reaches entity 2's null componentName and throws before the second walk reads
    // any data.
    EXPECT_THROW(BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 1, "EntityName": "Fine", "Components": [{"componentName": "TestRecorder"}]},
        {"ReferenceID": 2, "Components": [{"componentName": null}]}]})"),
                 json::type_error);
    // Only Fine's RecorderComponent started. There is no "from_json:" line, which shows the second
    // walk never ran.
    EXPECT_EQ(events, (std::vector<std::string>{"Start:Fine"}));
    // What was built stays in the scene, owned, until it is cleared.
    EXPECT_EQ(CurrentScene().rootEntities.size(), 2u);
}

TEST_F(SceneLoaderTest, LoadingTheSameFileTwiceGivesTheSameScene)
{
    // kNestedScene is written to a temp file so that ReloadScene has a path to read again.
    const std::string path = WriteTempFile(kNestedScene);
    std::string error;
    ASSERT_TRUE(LoadSceneFile(path, error)) << error;
    // These text snapshots of the tree and the registry are compared after the reload.
    // DescribeScene includes transforms, flags and component classes, so any difference in those
    // shows.
    const std::string scene = DescribeScene();
    const std::string registry = DescribeRegistry();
    ASSERT_TRUE(ReloadScene(path));
    EXPECT_EQ(DescribeScene(), scene);
    EXPECT_EQ(DescribeRegistry(), registry);
    // Each registry line is an ID and the slash-joined path from its root; for example, ID 3 is
    // "A/A1/A1a".
    EXPECT_EQ(registry, "1 -> A\n2 -> A/A1\n3 -> A/A1/A1a\n4 -> A/A2\n5 -> B\n");
    std::remove(path.c_str());
}

TEST_F(SceneLoaderTest, DuplicateIdsGoToTheLaterEntity)
{
    LogCapture log;
    BuildSceneFromString(R"({"Entities": [
        {"ReferenceID": 7, "EntityName": "Early", "Components": [
            {"componentName": "TestValues", "number": 1}, {"componentName": "TestLate", "value": "early"}]},
        {"ReferenceID": 7, "EntityName": "Late", "Components": [{"componentName": "TestLate", "value": "late"}]}
    ]})");
    Entity* early = CurrentScene().rootEntities[0];
    Entity* late = CurrentScene().rootEntities[1];
    // The later entity takes the registry slot, and the warning names the earlier one.
    EXPECT_EQ(FindEntityById(7), late);
    EXPECT_TRUE(log.Contains("has ReferenceID 7 like the earlier entity \"Early\""));
    // Both objects' data went to the later entity: the early one's TestValues had
    // nothing to read into there; its TestLate was added to Late first.
    EXPECT_EQ(log.Count("Late: no ValuesComponent to read into. The component's data was skipped.", LOG_LEVEL_WARNING), 1);
    // Early's ValuesComponent kept its header default of 7. Its "number": 1 went to Late, which
    // had no ValuesComponent to read it.
    EXPECT_EQ(GetComponent<ValuesComponent>(early)->number, 7u);
    EXPECT_EQ(GetComponent<LateComponent>(early), nullptr);
    // Late's LateComponent holds "early": it was added and filled from Early's entry. Late's own
    // "late" data did not reach it, which the warning below counts once.
    EXPECT_EQ(GetComponent<LateComponent>(late)->value, "early");
    EXPECT_EQ(log.Count("Late: no LateComponent to read into. The component's data was skipped.", LOG_LEVEL_WARNING), 1);
}

TEST_F(SceneLoaderTest, ClearSceneLeavesNoRegistryEntry)
{
    BuildSceneFromString(kNestedScene);
    // Five IDs, one per entity, nested ones included.
    ASSERT_EQ(CurrentScene().entityRegistry.size(), 5u);
    ClearScene();
    // The registry is emptied along with the entities, so no ID is left pointing at a destroyed
    // entity.
    EXPECT_TRUE(CurrentScene().entityRegistry.empty());
    EXPECT_EQ(FindEntityById(1), nullptr);
}

TEST_F(SceneLoaderTest, MissingFile)
{
    ::testing::internal::CaptureStderr();
    // A missing file prints "No file to open" on stderr and yields a null document instead of
    // throwing.
    const json document = LoadJsonFile("/tmp/no-such-gloom-scene.json");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No file to open\n");
    EXPECT_TRUE(document.is_null());
    // Building from the null document adds no entities.
    BuildScene(document);
    EXPECT_TRUE(CurrentScene().rootEntities.empty());

    std::string error;
    ::testing::internal::CaptureStderr();
    // LoadSceneFile reports through `error`; its stderr output is captured here and dropped.
    EXPECT_FALSE(LoadSceneFile("/tmp/no-such-gloom-scene.json", error));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "Scene file \"/tmp/no-such-gloom-scene.json\" could not be opened.");
}

TEST_F(SceneLoaderTest, AFolderOrAnUnreadableFileWhereTheSceneShouldBeGivesOneLine)
{
    // WriteTempFile reserves a unique name under /tmp. The file is then removed and a directory is
    // made under the same name.
    const std::string folder = WriteTempFile("");
    std::remove(folder.c_str());
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    struct Case {
        const char* name;
        std::string path;
        std::string error;
    } cases[] = {
        {"directory", folder, "Scene file \"" + folder + "\" could not be read: it is a directory."},
        // Write-only, so unreadable even for root.
        {"unreadable", "/proc/sys/vm/compact_memory",
         "Scene file \"/proc/sys/vm/compact_memory\" could not be read (Permission denied)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadSceneFile(c.path, error));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No file to open\n");
        // On a system where opening fails outright, the error is the "could not be opened" one
        // that MissingFile already checks, so the rest of this case is skipped.
        if (c.path != folder && error.find("opened") != std::string::npos)
            continue; // this system lets nobody open it at all: the case above
        EXPECT_EQ(error, c.error);
        ::testing::internal::CaptureStderr();
        // LoadJsonFile gives a null document for both cases, as it does for a missing file.
        EXPECT_TRUE(LoadJsonFile(c.path).is_null());
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(CurrentScene().rootEntities.empty());
    }
    std::filesystem::remove(folder);
}

// A FIFO would block a plain open until something wrote to it; a device
// would be read for ever. Each is refused at once, as a folder is.
TEST_F(SceneLoaderTest, SomethingNotARegularFileWhereTheSceneShouldBeGivesOneLine)
{
    const std::string path = TempPath("special-scene.json");
    for (const SpecialFileCase& kind : SpecialFileCases()) {
        SCOPED_TRACE(kind.name);
        // MakeSpecialFile creates each kind at the same path in turn.
        ASSERT_TRUE(MakeSpecialFile(kind, path));
        std::string error;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadSceneFile(path, error));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "No file to open\n");
        // The error must start with the path prefix (rfind at 0 is a prefix test) and name the
        // kind's reason.
        EXPECT_EQ(error.rfind("Scene file \"" + path + "\" could not be read", 0), 0u) << error;
        EXPECT_NE(error.find(kind.reason), std::string::npos) << error;
        // The whole report fits on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(LoadJsonFile(path).is_null());
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(CurrentScene().rootEntities.empty());
    }
    RemoveSpecialFile(path);
}

TEST_F(SceneLoaderTest, MalformedFileAtStartUpNamesFileAndPosition)
{
    const std::string path = WriteTempFile("{\n  \"Entities\": [\n    {\"ReferenceID\": 1,}\n  ]\n}\n");
    std::string error;
    EXPECT_FALSE(LoadSceneFile(path, error));
    // LoadSceneFile wraps the parser's message with the path and builds nothing.
    EXPECT_EQ(error, "Scene file \"" + path +
                         "\" is malformed: [json.exception.parse_error.101] parse error at line 3, column 23: syntax "
                         "error while parsing object key - unexpected '}'; expected string literal");
    EXPECT_TRUE(CurrentScene().rootEntities.empty());
    std::remove(path.c_str());
    const std::string truncated = WriteTempFile("[1, 2");
    // Unlike LoadSceneFile, LoadJsonFile lets a parse error out as an exception, while a missing
    // file gave it a null document.
    EXPECT_THROW(LoadJsonFile(truncated), json::parse_error);
    std::remove(truncated.c_str());
}
