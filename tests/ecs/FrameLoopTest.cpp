// In the real frame loop: the update walk and the scene
// reload that a component's Update asks for.
#include <cstdio>

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestComponents.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/SceneLoader.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"

// Asks for a restart from its Update when told to, like a restart button.
// (At global scope: the registry's class name must be the demangled one.)
class RestarterComponent : public Component {
public:
    static inline bool requestOnUpdate = false;
    void Update() override
    {
        if (requestOnUpdate) {
            requestOnUpdate = false;
            RequestRestart();
        }
    }
};

namespace {

class FrameLoopTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        ClearScene();
        events.clear();
        AddTestComponents(*Ctx().components);
        Ctx().components->Add<RestarterComponent>("TestRestarter", ComponentPass::First);
    }
    void TearDown() override
    {
        ClearScene();
        events.clear();
    }
};

} // namespace

TEST_F(FrameLoopTest, UpdateWalkThenReloadInTheSameFrame)
{
    const std::string path = WriteTempFile(R"({"Entities": [
        {"ReferenceID": 1, "EntityName": "Root", "Components": [{"componentName": "TestRestarter"},
                                                               {"componentName": "TestRecorder"}],
         "Children": [{"ReferenceID": 2, "EntityName": "Child", "Components": [{"componentName": "TestRecorder"}]}]},
        {"ReferenceID": 3, "EntityName": "Off", "ActiveSelf": false, "Components": [{"componentName": "TestRecorder"}]}
    ]})");
    CurrentScene().sceneFilePath = path;
    std::string error;
    ASSERT_TRUE(LoadSceneFile(CurrentScene().sceneFilePath, error)) << error;
    events.clear();

    ScriptedInput input;
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Update:Root", "Update:Child"}));

    events.clear();
    RestarterComponent::requestOnUpdate = true;
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_FALSE(Frame().restartRequested);
    // The request made in the update walk is served in the same frame.
    EXPECT_EQ(events, (std::vector<std::string>{
                          "Update:Root", "Update:Child",
                          "OnDestroy:Off", "delete:Off",
                          "OnDestroy:Root", "OnDestroy:Child", "delete:Child", "delete:Root",
                          "Start:Root", "Start:Child", "Start:Off",
                          "from_json:Root", "from_json:Child", "from_json:Off",
                      }));

    // A reload of a file that no longer parses keeps the running scene.
    const std::string bad = WriteTempFile("{\"Entities\": [");
    CurrentScene().sceneFilePath = bad;
    Entity* root = FindEntity("Root");
    LogCapture log;
    RequestRestart();
    ASSERT_EQ(input.RunFrames(1), 1);
    EXPECT_FALSE(Frame().restartRequested);
    EXPECT_EQ(FindEntity("Root"), root);
    EXPECT_TRUE(log.Contains("is malformed: [json.exception.parse_error.101]"));
    std::remove(path.c_str());
    std::remove(bad.c_str());
}
