// Loading a generated scene of 10,000 entities (1,000 roots with 9 children
// each), every entity with a transform and two or three components, one of
// them a pass-2 component holding a reference to another entity. The log is
// open as in the game (one "DESERIALIZE: " line per component).
// Run: build/bench/scene_load_bench 2>/dev/null
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "base/Context.h"
#include "base/Log.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "ecs/SceneLoader.h"
#include "support/GlContext.h"

// Stand-ins with the size and reading work of a sprite, a collider and a
// component that refers to another entity.
class BenchSpriteComponent : public Component {
public:
    std::string texture;
    glm::vec4 colour{1.0f};
    uint32_t layer = 0;
    void from_json(const nlohmann::json& in) override
    {
        ReadBool(in, "enabled", enabled);
        ReadString(in, "texture", texture);
        ReadVec4(in, "colour", colour);
        ReadUint(in, "layer", layer);
    }
};

class BenchColliderComponent : public Component {
public:
    bool isTrigger = false;
    glm::vec2 center{0.0f};
    glm::vec2 size{1.0f};
    void from_json(const nlohmann::json& in) override
    {
        ReadBool(in, "enabled", enabled);
        ReadBool(in, "isTrigger", isTrigger);
        ReadVec2(in, "center", center);
        ReadVec2(in, "size", size);
    }
};

class BenchLinkComponent : public Component {
public:
    Entity* target = nullptr;
    void from_json(const nlohmann::json& in) override { ReadEntityRef(in, "targetID", target); }
};

namespace {

constexpr int kRoots = 1000;
constexpr int kChildrenPerRoot = 9;
constexpr int kEntities = kRoots * (1 + kChildrenPerRoot);
// A sprite and a link on every entity, a collider on every other one.
constexpr int kComponents = kEntities * 2 + kEntities / 2;

std::string EntityText(int id, const std::string& children)
{
    const int target = (id * 7919) % kEntities + 1; // somewhere else in the file, earlier or later
    std::string text = "{\"ReferenceID\": " + std::to_string(id) + ", \"EntityName\": \"Entity " + std::to_string(id) +
                       "\", \"ActiveSelf\": true, \"ParentActiveInHierarachy\": true, \"IsWorldSpace\": " +
                       (id % 5 ? "true" : "false") +
                       ", \"Transform\": {\"position\": {\"x\": " + std::to_string(id % 97) + ".25, \"y\": " +
                       std::to_string(id % 31) + ", \"z\": 0}, \"rotation\": 0.5, \"scale\": {\"x\": 1, \"y\": 1, \"z\": 1}}" +
                       ", \"Components\": [{\"componentName\": \"BenchSprite\", \"enabled\": true, \"texture\": "
                       "\"Battery_Sprite.png\", \"colour\": {\"x\": 1, \"y\": 0.5, \"z\": 0.25, \"w\": 1}, \"layer\": 3}";
    if (id % 2)
        text += ", {\"componentName\": \"BenchCollider\", \"isTrigger\": false, \"center\": {\"x\": 0, \"y\": 0}, "
                "\"size\": {\"x\": 1, \"y\": 2}}";
    text += ", {\"componentName\": \"BenchLink\", \"targetID\": " + std::to_string(target) + "}]";
    if (!children.empty())
        text += ", \"Children\": [" + children + "]";
    return text + "}";
}

std::string GenerateScene()
{
    std::string entities;
    int id = 1;
    for (int r = 0; r < kRoots; ++r) {
        const int rootId = id++;
        std::string children;
        for (int c = 0; c < kChildrenPerRoot; ++c)
            children += (c ? "," : "") + EntityText(id++, "");
        entities += (r ? "," : "") + EntityText(rootId, children);
    }
    return "{\"SceneName\": \"Bench\", \"Entities\": [" + entities + "]}";
}

const std::string& ScenePath()
{
    static const std::string path = [] {
        const std::string p = "/tmp/gloom_scene_bench_" + std::to_string(getpid()) + ".json";
        std::ofstream(p, std::ios::binary) << GenerateScene();
        return p;
    }();
    return path;
}

double MegabytesOf(long kilobytes) { return static_cast<double>(kilobytes) / 1024.0; }

long PeakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Bytes of heap in use (glibc), to tell the document's and the scene's share.
double HeapInUseMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Parsing the file only.
void ParseSceneFile(benchmark::State& state)
{
    const std::string& path = ScenePath();
    double documentMB = 0;
    for (auto _ : state) {
        const double before = HeapInUseMB();
        nlohmann::json document = LoadJsonFile(path);
        documentMB = HeapInUseMB() - before;
        benchmark::DoNotOptimize(document.size());
    }
    state.counters["document_MB"] = documentMB;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
}

// Building the parsed document (both passes); ClearScene untimed.
void BuildParsedScene(benchmark::State& state)
{
    const nlohmann::json document = LoadJsonFile(ScenePath());
    double sceneMB = 0;
    for (auto _ : state) {
        const double before = HeapInUseMB();
        BuildScene(document);
        state.PauseTiming();
        sceneMB = HeapInUseMB() - before;
        ClearScene();
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(kEntities);
    state.counters["components"] = static_cast<double>(kComponents);
    state.counters["scene_MB"] = sceneMB;
}

// The share of the build that is the log: one "DESERIALIZE: " line per component.
void DeserializeLogLinesOnly(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kComponents; ++i)
            Log("DESERIALIZE: BenchSpriteComponent");
}

// What start-up does: read, parse and build.
void LoadWholeSceneFile(benchmark::State& state)
{
    const std::string& path = ScenePath();
    for (auto _ : state) {
        std::string error;
        if (!LoadSceneFile(path, error))
            state.SkipWithError(error.c_str());
        state.PauseTiming();
        ClearScene();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MB"] = MegabytesOf(PeakRssKb());
}

// Tearing the scene down again (the first half of a restart).
void ClearBuiltScene(benchmark::State& state)
{
    const nlohmann::json document = LoadJsonFile(ScenePath());
    for (auto _ : state) {
        state.PauseTiming();
        BuildScene(document);
        state.ResumeTiming();
        ClearScene();
    }
}

} // namespace

BENCHMARK(ParseSceneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildParsedScene)->Unit(benchmark::kMillisecond);
BENCHMARK(DeserializeLogLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadWholeSceneFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearBuiltScene)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The log as the game has it, in a folder of our own.
    char folder[] = "/tmp/gloomlogbenchXXXXXX";
    if (mkdtemp(folder))
        setenv("XDG_DATA_HOME", folder, 1);
    OpenLog();
    EnsureEngineContext();
    ComponentRegistry& components = *Ctx().components;
    components.Add<BenchSpriteComponent>("BenchSprite", ComponentPass::First);
    components.Add<BenchColliderComponent>("BenchCollider", ComponentPass::First);
    components.Add<BenchLinkComponent>("BenchLink", ComponentPass::Second);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseLog();
    std::remove(ScenePath().c_str());
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
