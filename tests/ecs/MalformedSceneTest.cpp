// Scene documents that are wrong in every way we could think of. Each must end
// in a defined scene or in one clear error line, and none may crash (this file
// is also run under AddressSanitizer).
#include <cstdio>
#include <future>
#include <set>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "ecs/EntityRegistry.h"
#include "ecs/SceneLoader.h"
#include "support/LogCapture.h"

namespace {

using MalformedSceneTest = SceneTest;

std::string Repeat(const std::string& text, int count)
{
    std::string out;
    // Reserves the final size once; the largest cases repeat a short string 100000 times.
    out.reserve(text.size() * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// `levels` entities, each the only child of the one before.
std::string NestedEntities(int levels)
{
    // For levels = 2: {"Entities": [{"ReferenceID": 1, "Children": [{"ReferenceID": 2, "Children":
    // []}]}]}. IDs run from 1 to levels, so none repeat, and the innermost entity has an empty
    // Children array.
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "{\"ReferenceID\": " + std::to_string(i + 1) + ", \"Children\": [";
        close += "]}";
    }
    return "{\"Entities\": [" + open + close + "]}";
}

std::string ManyEntities(int count)
{
    // Roots take IDs 0 to count - 1 and their single children count to 2 * count - 1, so all IDs
    // differ. Each root carries one component without a componentName, which the "component junk"
    // case shows is skipped without failing the load.
    std::string text = "{\"Entities\": [";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + std::string("{\"ReferenceID\": ") + std::to_string(i) +
                ", \"Components\": [{\"enabled\": true}], \"Children\": [{\"ReferenceID\": " +
                std::to_string(i + count) + "}]}";
    return text + "]}";
}

void Collect(const Entity* entity, std::set<const Entity*>& out)
{
    // Pre-order walk that gathers every entity reachable from a root, for the registry check in
    // the loop test.
    out.insert(entity);
    for (const Entity* child : entity->children)
        Collect(child, out);
}

void CollectEntities(std::set<const Entity*>& out)
{
    for (const Entity* root : CurrentScene().rootEntities)
        Collect(root, out);
}

// One scene document and its expected outcome.
struct Case {
    std::string name;
    std::string scene;
    // Empty: the load succeeds. Otherwise a piece of the one error line.
    std::string error;
    // The count holds after a failed load as well, for whatever the builder had made before
    // stopping. For example, a non-object entry in Entities still counts as a root: "entity null"
    // leaves one and "entity not an object" two.
    size_t roots = 0; // roots in the scene afterwards
};

std::vector<Case> Cases()
{
    // Document-level failures (parse errors, a non-object document, a bad Entities value) leave
    // zero roots. Failures inside entities leave the roots built so far. Negative, huge and
    // duplicate ReferenceIDs load, and so do unknown or nameless components. Nesting is capped at
    // kMaxEntityDepth levels, which the "deep but allowed" and "too deep" cases check from both
    // sides.
    return {
        // The document itself.
        {"empty file", "", "parse error at line 1, column 1", 0},
        {"truncated", R"({"Entities": [{"ReferenceID": 1)", "parse error at line 1, column 32", 0},
        {"comment", "// scene\n{}", "parse error at line 1, column 1", 0},
        {"trailing garbage", "{} {}", "parse error at line 1, column 4", 0},
        {"array document", "[]", "holds array, not a JSON object", 0},
        {"null document", "null", "holds null, not a JSON object", 0},
        {"empty object", "{}", "", 0},
        {"invalid UTF-8 name", "{\"SceneName\": \"\xff\"}", "parse error", 0},
        // Found by the scene fuzzer: the parser's out_of_range, not a parse_error.
        {"number past a double", R"({"Entities": [{"ReferenceID": 1e3003}]})",
         "is malformed: [json.exception.out_of_range.406] number overflow parsing '1e3003'", 0},
        // Top-level keys.
        {"SceneName null", R"({"SceneName": null})", "type must be string, but is null", 0},
        {"Entities object", R"({"Entities": {"ReferenceID": 1}})", "\"Entities\" must be an array, but is object", 0},
        {"Entities number", R"({"Entities": 3})", "\"Entities\" must be an array, but is number", 0},
        {"Entities null", R"({"Entities": null})", "\"Entities\" must be an array, but is null", 0},
        {"Entities empty", R"({"Entities": []})", "", 0},
        // Entity objects.
        {"entity not an object", R"({"Entities": [{"ReferenceID": 1}, 5]})",
         "the entity at Entities[1] must be an object, but is number", 2},
        {"entity null", R"({"Entities": [null]})", "the entity at Entities[0] must be an object, but is null", 1},
        {"no ReferenceID", R"({"Entities": [{"ReferenceID": 1, "Children": [{"EntityName": "Orphan"}]}]})",
         "entity \"Orphan\" at Entities[0].Children[0] has no \"ReferenceID\"", 1},
        {"ReferenceID null", R"({"Entities": [{"ReferenceID": null}]})", "type must be number, but is null", 1},
        {"ReferenceID negative", R"({"Entities": [{"ReferenceID": -1}]})", "", 1},
        {"ReferenceID huge float", R"({"Entities": [{"ReferenceID": 1e300}]})", "", 1},
        {"duplicate IDs", R"({"Entities": [{"ReferenceID": 1}, {"ReferenceID": 1, "Children": [{"ReferenceID": 1}]}]})",
         "", 2},
        {"name array", R"({"Entities": [{"ReferenceID": 1, "EntityName": []}]})", "type must be string, but is array", 1},
        {"ActiveSelf string", R"({"Entities": [{"ReferenceID": 1, "ActiveSelf": "false"}]})",
         "type must be boolean, but is string", 1},
        // Transforms.
        {"Transform array", R"({"Entities": [{"ReferenceID": 1, "Transform": [0, 0, 0]}]})",
         "\"Transform\" must be an object, but is array", 1},
        {"position without y", R"({"Entities": [{"ReferenceID": 1, "EntityName": "Box",
            "Transform": {"position": {"x": 1, "z": 0}}}]})",
         "entity \"Box\" at Entities[0]: \"position\" lacks \"y\"", 1},
        {"scale without z", R"({"Entities": [{"ReferenceID": 1, "Transform": {"scale": {"x": 1, "y": 1}}}]})",
         "\"scale\" lacks \"z\"", 1},
        {"position number", R"({"Entities": [{"ReferenceID": 1, "Transform": {"position": 4}}]})",
         "\"position\" must be an object with \"x\", \"y\" and \"z\", but is number", 1},
        {"position null", R"({"Entities": [{"ReferenceID": 1, "Transform": {"position": null}}]})",
         "but is null", 1},
        {"rotation object", R"({"Entities": [{"ReferenceID": 1, "Transform": {"rotation": {}}}]})",
         "type must be number, but is object", 1},
        {"huge numbers", R"({"Entities": [{"ReferenceID": 1, "Transform": {"rotation": 1e300,
            "position": {"x": -1e300, "y": 1e-300, "z": 0}}}]})", "", 1},
        // Components.
        {"Components object", R"({"Entities": [{"ReferenceID": 1, "Components": {"componentName": "TestValues"}}]})",
         "\"Components\" of entity \"New Entity\" at Entities[0] must be an array, but is object", 1},
        {"Components string", R"({"Entities": [{"ReferenceID": 1, "Components": "TestValues"}]})",
         "must be an array, but is string", 1},
        {"component junk", R"({"Entities": [{"ReferenceID": 1, "Components": [1, "x", null, [], {}, {"other": 1}]}]})",
         "", 1},
        {"componentName object", R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": {}}]}]})",
         "type must be string, but is object", 1},
        {"unknown component", R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": "Bogus"}]}]})",
         "", 1},
        {"pass-2 twice", R"({"Entities": [{"ReferenceID": 1, "Components": [
            {"componentName": "TestLate"}, {"componentName": "TestLate"}, {"componentName": "TestLink", "targetID": 1},
            {"componentName": "TestLink", "targetID": "x"}]}]})",
         "", 1},
        {"pass-1 twice", R"({"Entities": [{"ReferenceID": 1, "Components": [
            {"componentName": "TestValues", "number": 1}, {"componentName": "TestValues", "number": 2}]}]})",
         "", 1},
        {"component value wrong", R"({"Entities": [{"ReferenceID": 1, "Components": [
            {"componentName": "TestValues", "v3": {"x": null}}]}]})",
         "type must be number, but is null (while reading entity \"New Entity\", ReferenceID 1)", 1},
        {"link to nobody", R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": "TestLink", "targetID": 99}]}]})",
         "", 1},
        // Children.
        {"Children object", R"({"Entities": [{"ReferenceID": 1, "Children": {}}]})", "must be an array, but is object", 1},
        {"Children with null", R"({"Entities": [{"ReferenceID": 1, "Children": [{"ReferenceID": 2}, null]}]})",
         "the entity at Entities[0].Children[1] must be an object, but is null", 1},
        // Size.
        {"deep but allowed", NestedEntities(kMaxEntityDepth), "", 1},
        {"too deep", NestedEntities(kMaxEntityDepth + 1),
         "is nested deeper than " + std::to_string(kMaxEntityDepth) + " levels", 1},
        {"very deep", NestedEntities(20000), "is nested deeper than", 1},
        {"deep JSON in a component",
         R"({"Entities": [{"ReferenceID": 1, "Components": [{"componentName": "TestValues", "junk": )" +
             Repeat("[", 100000) + Repeat("]", 100000) + "}]}]}",
         "", 1},
        {"huge component array",
         R"({"Entities": [{"ReferenceID": 1, "Components": [)" + Repeat("{\"enabled\": false},", 100000) +
             "{\"componentName\": \"TestValues\"}]}]}",
         "", 1},
        {"many entities", ManyEntities(20000), "", 20000},
    };
}

} // namespace

TEST_F(MalformedSceneTest, EveryDocumentEndsInASceneOrOneClearError)
{
    // Cases() builds the whole vector, with its large generated strings, on every call.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Clearing first makes the root count and the registry check reflect this case alone.
        ClearScene();
        const std::string path = WriteTempFile(c.scene);
        std::string error;
        const bool loaded = LoadSceneFile(path, error);
        // The file is removed before the checks, so a failing expectation does not leave it on
        // disk.
        std::remove(path.c_str());
        if (c.error.empty()) {
            EXPECT_TRUE(loaded) << error;
        } else {
            EXPECT_FALSE(loaded);
            // rfind with position 0 is a prefix test: every error line must begin with Scene file
            // and the quoted path.
            EXPECT_EQ(error.rfind("Scene file \"" + path + "\"", 0), 0u) << error;
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // The message is one line even when the library's exception text is nested in it.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
        EXPECT_EQ(CurrentScene().rootEntities.size(), c.roots);
        // Every registry entry names an entity of the scene.
        std::set<const Entity*> inScene;
        CollectEntities(inScene);
        // Registry entries may be null, but a non-null one must point at an entity reachable from
        // the roots, after failed loads as well.
        for (const auto& [id, entity] : CurrentScene().entityRegistry)
            EXPECT_TRUE(entity == nullptr || inScene.count(entity)) << id;
    }
}

// Start-up reads and parses the file on a worker thread and builds it on the
// main one: every document ends as LoadSceneFile ends it, error line and all.
TEST_F(MalformedSceneTest, ParsedOnAWorkerThenBuiltEndsTheSameWay)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The file is written before the clear and removed only at the end, so both loads read the
        // same text.
        const std::string path = WriteTempFile(c.scene);
        ClearScene();
        std::string wholeError;
        const bool whole = LoadSceneFile(path, wholeError);
        const size_t wholeRoots = CurrentScene().rootEntities.size();
        ClearScene();
        // ParseSceneFile runs on a second thread through std::async; the returned ParsedSceneFile
        // is then built on this thread by LoadParsedSceneFile.
        std::future<ParsedSceneFile> parsing = std::async(std::launch::async, ParseSceneFile, path);
        const ParsedSceneFile parsed = parsing.get();
        std::string error;
        // The split load must match the one-call load in its result, its exact error string and
        // its root count.
        EXPECT_EQ(LoadParsedSceneFile(parsed, error), whole);
        EXPECT_EQ(error, wholeError);
        EXPECT_EQ(CurrentScene().rootEntities.size(), wholeRoots);
        std::remove(path.c_str());
    }
    // A file that is not there fails in the second half, with the same line.
    ClearScene();
    std::string wholeError, error;
    EXPECT_FALSE(LoadSceneFile("/tmp/no-such-gloom-scene.json", wholeError));
    // ParseSceneFile itself does not report the missing file; the error appears when the parsed
    // result is built.
    EXPECT_FALSE(LoadParsedSceneFile(ParseSceneFile("/tmp/no-such-gloom-scene.json"), error));
    EXPECT_EQ(error, wholeError);
    EXPECT_NE(error.find("could not be opened"), std::string::npos) << error;
}

TEST_F(MalformedSceneTest, MendedFaultsLoadTheRest)
{
    // An unknown name and a second pass-2 component are skipped with a warning;
    // everything else of the entity and the scene is read.
    LogCapture log;
    BuildSceneFromString(R"({"Entities": [{"ReferenceID": 1, "EntityName": "Box", "Components": [
        {"componentName": "Bogus"},
        {"componentName": "TestLate", "value": "one"},
        {"componentName": "TestLate", "value": "two"},
        {"componentName": "TestValues", "number": 12}]},
        {"ReferenceID": 2, "EntityName": "After", "Components": [{"componentName": "TestValues", "number": 13}]}]})");
    Entity* box = FindEntity("Box");
    // The second TestLate is dropped, so the first value, one, stays.
    EXPECT_EQ(GetComponent<LateComponent>(box)->value, "one");
    EXPECT_EQ(GetComponent<ValuesComponent>(box)->number, 12u);
    EXPECT_EQ(GetComponent<ValuesComponent>(FindEntity("After"))->number, 13u);
    EXPECT_EQ(log.Count("Box: unknown componentName \"Bogus\". The component was skipped.", LOG_LEVEL_WARNING), 1);
    EXPECT_EQ(log.Count("Box: no LateComponent to read into. The component's data was skipped.", LOG_LEVEL_WARNING), 1);
    // Only LateComponent and ValuesComponent were added: the unknown name added nothing and the
    // duplicate was not attached.
    EXPECT_EQ(box->components.size(), 2u);
}

TEST_F(MalformedSceneTest, ReloadOfABadFileKeepsTheRunningScene)
{
    const std::string good = WriteTempFile(R"({"Entities": [{"ReferenceID": 1, "EntityName": "Kept"}]})");
    std::string error;
    ASSERT_TRUE(LoadSceneFile(good, error)) << error;
    Entity* kept = CurrentScene().rootEntities[0];
    const std::string bad = WriteTempFile(R"({"Entities": [{"ReferenceID": 2, "EntityName": "New"})");
    {
        LogCapture log;
        // The bad file is truncated, so it fails at parse time, before the running scene is
        // touched.
        EXPECT_FALSE(ReloadScene(bad));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LOG_LEVEL_ERROR);
        EXPECT_NE(log.Lines()[0].message.find("Scene file \"" + bad + "\" is malformed: "), std::string::npos);
        EXPECT_NE(log.Lines()[0].message.find("The running scene stays."), std::string::npos);
    }
    ASSERT_EQ(CurrentScene().rootEntities.size(), 1u);
    EXPECT_EQ(CurrentScene().rootEntities[0], kept);
    // The registry still maps ID 1 to the kept entity after the failed reload.
    EXPECT_EQ(FindEntityById(1), kept);
    {
        LogCapture log;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(ReloadScene("/tmp/no-such-gloom-scene.json"));
        // A missing file also prints a line to stderr besides the single logged error, and the
        // running scene is again kept.
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("No file to open\n"), std::string::npos);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(CurrentScene().rootEntities[0], kept);
    }
    // A file that parses but is wrong inside is found only while building, after
    // the old scene is gone: the error is logged and what was built stays.
    const std::string wrongInside = WriteTempFile(R"({"Entities": [{"ReferenceID": 3, "EntityName": "Half"},
        {"ReferenceID": 4, "ActiveSelf": 0}]})");
    {
        LogCapture log;
        // ActiveSelf: 0 is a number, so the second entity throws the boolean type error after Half
        // has been built.
        EXPECT_FALSE(ReloadScene(wrongInside));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].message.find("type must be boolean, but is number"), std::string::npos);
    }
    // The old scene was cleared before the build began, so Kept is gone and the partial scene with
    // Half remains.
    EXPECT_EQ(FindEntity("Kept"), nullptr);
    EXPECT_NE(FindEntity("Half"), nullptr);
    for (const std::string& path : {good, bad, wrongInside})
        std::remove(path.c_str());
}
