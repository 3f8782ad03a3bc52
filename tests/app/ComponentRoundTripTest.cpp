// Every component of the table writes exactly the keys its reader reads, and
// what it writes reads back into a fresh component that writes the same again.
// Inputs come from the shipped scene (each distinct set of keys a component
// has there) and, for components the scene does not carry, from the table
// below; a registered component with neither fails by name.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/Context.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Entity.h"
#include "ecs/JsonReaders.h"
#include "ecs/Scene.h"
#include "ecs/SceneLoader.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

using nlohmann::json;

// A row that no scene carries and no fixture names. (At global scope: the
// registry's class name is the demangled one.)
class UnlistedProbeComponent : public Component {};

namespace {

// Components the shipped scene does not carry, or keys of their readers that
// it never sets.
std::multimap<std::string, json> HandWritten()
{
    return {
    {"ListenerComponent", {{"componentName", "ListenerComponent"}, {"enabled", true}, {"Range", 12.5}}},
    {"RestartButtonComponent", {{"componentName", "RestartButtonComponent"}, {"enabled", true}}},
    {"QuitButtonComponent", {{"componentName", "QuitButtonComponent"}, {"enabled", false}}},
    {"EMFToolPickUpComponent", {{"componentName", "EMFToolPickUpComponent"}, {"enabled", true}}},
    {"CameraColliderComponent", {{"componentName", "CameraColliderComponent"}, {"enabled", false}}},
    {"SpriteComponent",
     {{"componentName", "SpriteComponent"},
      {"enabled", true},
      {"filename", "Ghost"},
      {"color", {{"x", 0.25}, {"y", 0.5}, {"z", 0.75}}},
      {"alpha", 0.5},
      {"min", {{"x", 0.0}, {"y", 0.5}}},
      {"max", {{"x", 0.5}, {"y", 1.0}}},
      {"pixelsPerUnit", 32}}},
    {"AudioComponent",
     {{"componentName", "AudioComponent"},
      {"enabled", true},
      {"filename", "BatteryPickup"},
      {"playOnAwake", true},
      {"loop", true},
      {"range", 7.5},
      {"volume", 0.25}}},
    {"TextComponent", {{"componentName", "TextComponent"}, {"enabled", true}, {"text", "Gloom \u00e9"}, {"fontSize", 0.5}}},
    };
}

struct Case {
    const ComponentRow* row;
    std::string where;
    json input;
};

// One case per distinct key set of each component in the scene, then the
// hand-written ones; `missing` gets every row with no case at all.
std::vector<Case> CollectCases(const json& scene, std::vector<std::string>& missing)
{
    std::map<std::string, std::set<std::set<std::string>>> seenShapes;
    std::map<std::string, std::vector<std::pair<std::string, json>>> found;
    std::function<void(const json&)> visit = [&](const json& entity) {
        for (const json& component : entity.value("Components", json::array())) {
            const std::string name = component.value("componentName", "");
            std::set<std::string> shape;
            for (const auto& [key, value] : component.items())
                shape.insert(key);
            if (seenShapes[name].insert(shape).second)
                found[name].push_back({"scene entity " + entity.value("EntityName", std::string()), component});
        }
        for (const json& child : entity.value("Children", json::array()))
            visit(child);
    };
    for (const json& root : scene.value("Entities", json::array()))
        visit(root);
    for (const auto& [name, input] : HandWritten())
        found[name].push_back({"hand-written", input});

    std::vector<Case> cases;
    for (const ComponentRow& row : Ctx().components->All()) {
        auto it = found.find(row.sceneName);
        if (it == found.end()) {
            missing.push_back(row.sceneName);
            continue;
        }
        for (const auto& [where, input] : it->second)
            cases.push_back({&row, where, input});
    }
    return cases;
}

json ShippedScene()
{
    std::ifstream in(kSceneFile);
    return json::parse(in);
}

// Numbers that went through a float compare as floats.
bool SameValue(const json& written, const json& read)
{
    if (written.is_number() && read.is_number()) {
        const double a = written.get<double>(), b = read.get<double>();
        return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b));
    }
    if (written.is_object() && read.is_object()) {
        for (const auto& [key, value] : read.items())
            if (!written.contains(key) || !SameValue(written.at(key), value))
                return false;
        return true;
    }
    if (written.is_array() && read.is_array()) {
        if (written.size() != read.size())
            return false;
        for (size_t i = 0; i < read.size(); ++i)
            if (!SameValue(written[i], read[i]))
                return false;
        return true;
    }
    return written == read;
}

std::set<std::string, std::less<>> KeysOf(const json& object)
{
    std::set<std::string, std::less<>> keys;
    for (const auto& [key, value] : object.items())
        if (key != "componentName")
            keys.insert(key);
    return keys;
}

int Complaints(const LogCapture& log)
{
    int count = 0;
    for (const LoggedLine& line : log.Lines())
        count += line.level == LOG_LEVEL_WARNING || line.level == LOG_LEVEL_ERROR;
    return count;
}

std::string Join(const std::set<std::string, std::less<>>& keys)
{
    std::string text;
    for (const std::string& key : keys)
        text += (text.empty() ? "" : ", ") + key;
    return "{" + text + "}";
}

struct ReadResult {
    Component* component = nullptr;
    std::set<std::string, std::less<>> keysRead;
    int complaints = 0;
};

// Adds a new component of the row to a new entity and lets it read `input`,
// recording the keys its reader looks up. The row's work after reading is
// not done: a second window on a camera would take the camera from the
// component, and that is the window's business, not the reader's.
ReadResult ReadFresh(const ComponentRow& row, const json& input, const std::string& entityName)
{
    Entity* entity = CreateEntity(entityName);
    ReadResult result;
    result.component = row.add(entity);
    if (!result.component)
        return result;
    JsonKeyTrace trace;
    trace.object = &input;
    LogCapture log;
    CurrentScene().keyTrace = &trace;
    result.component->from_json(input);
    CurrentScene().keyTrace = nullptr;
    result.keysRead = std::move(trace.keys);
    result.complaints = Complaints(log);
    return result;
}

json Write(const Component& component, int& complaints)
{
    LogCapture log;
    json out = json::object();
    component.to_json(out);
    complaints = Complaints(log);
    return out;
}

class ComponentRoundTripTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        ClearScene();
    }
    void TearDown() override
    {
        if (!IsSkipped())
            ClearScene();
    }
};

TEST_F(ComponentRoundTripTest, EveryComponentWritesWhatItReadsAndReadsWhatItWrites)
{
    // The scene's entities are there so that entity references resolve.
    std::string error;
    ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    std::vector<std::string> missing;
    const std::vector<Case> cases = CollectCases(ShippedScene(), missing);
    for (const std::string& name : missing)
        ADD_FAILURE() << name << " is registered but neither the scene nor the hand-written table has an input for it";

    int number = 0;
    for (const Case& c : cases) {
        const ComponentRow& row = *c.row;
        SCOPED_TRACE(row.sceneName + " from " + c.where + ": " + c.input.dump());
        ++number;
        const ReadResult first = ReadFresh(row, c.input, "RoundTrip A" + std::to_string(number));
        ASSERT_NE(first.component, nullptr);
        int writeComplaints = 0;
        const json written = Write(*first.component, writeComplaints);
        EXPECT_EQ(writeComplaints, 0) << "to_json complained";

        // The written object loads back through the table under the same row.
        EXPECT_EQ(written.value("componentName", json()), row.sceneName);
        // Exactly the reader's keys: none it never reads, none of its own left out.
        EXPECT_EQ(Join(KeysOf(written)), Join(first.keysRead)) << "written: " << written.dump();
        // The input names only keys the reader reads, and comes back as written.
        for (const auto& [key, value] : c.input.items()) {
            if (key == "componentName")
                continue;
            EXPECT_TRUE(first.keysRead.contains(key)) << "\"" << key << "\" is never read";
            if (written.contains(key))
                EXPECT_TRUE(SameValue(written.at(key), value))
                    << "\"" << key << "\" read as " << value.dump() << ", written as " << written.at(key).dump();
        }

        // A fresh component reads the written object and writes it unchanged.
        const ReadResult second = ReadFresh(row, written, "RoundTrip B" + std::to_string(number));
        ASSERT_NE(second.component, nullptr);
        EXPECT_LE(second.complaints, first.complaints) << "reading the written object complained";
        const json rewritten = Write(*second.component, writeComplaints);
        EXPECT_EQ(rewritten, written);
    }
    EXPECT_GE(cases.size(), Ctx().components->All().size());
}

// A component registered later is covered or named, never skipped silently.
TEST_F(ComponentRoundTripTest, ARowWithoutInputIsNamed)
{
    Ctx().components->Add<UnlistedProbeComponent>("UnlistedProbe", ComponentPass::First);
    std::vector<std::string> missing;
    const std::vector<Case> cases = CollectCases(ShippedScene(), missing);
    EXPECT_EQ(missing, std::vector<std::string>{"UnlistedProbe"});
    for (const Case& c : cases)
        EXPECT_NE(c.row->sceneName, "UnlistedProbe");
}

} // namespace
