// The ghosts of the shipped level in the real frame loop: which kinds each
// module has and that they run without a warning, the detector's lamps
// changing as module 2's first patrol comes for a hunter standing in its way,
// its touch (a hit, the crack, the ghost gone) and the module key bringing it
// back at its start.
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"
#include "game/EMFCameraComponent.h"
#include "game/EMPButtonComponent.h"
#include "game/GhostComponent.h"
#include "game/ToolsComponent.h"
#include "physics/ButtonComponent.h"
#include "physics/SquareColliderComponent.h"
#include "render/AnimationComponent.h"
#include "render/Sprite.h"
#include "render/VoronoiCrackPost.h"
#include "support/LogCapture.h"

namespace {

// Each scripted frame advances time by this fixed step, so 120 frames are two seconds, 180 are
// three and 600 are ten.
constexpr double kFrame = 1.0 / 60.0;

// The hunter is looked up by name on every call; callers dereference the result without checking
// it.
Entity* Player() { return FindEntity("PlayerCharacter"); }

// Collects every entity under the root named "Module<n>" that carries a GhostComponent; module 2,
// for example, searches "Module2". The order of collection decides which ghost `front()` returns,
// and the patrol test relies on that being the hall's patrol.
std::vector<GhostComponent*> GhostsOf(int module)
{
    std::vector<Entity*> found;
    CollectEntitiesWithIn<GhostComponent>(FindEntity("Module" + std::to_string(module)), found);
    std::vector<GhostComponent*> out;
    for (Entity* e : found)
        out.push_back(GetComponent<GhostComponent>(e));
    return out;
}

class LevelGhostsTest : public MenuTest {
protected:
    // Clicks Start on frame 1 and runs five frames so the click is handled. Later presses are
    // scheduled at `input.frame`, the frame that runs next.
    void Start(ScriptedInput& input)
    {
        LoadShippedScene();
        ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
        ASSERT_EQ(input.RunFrames(5), 5);
    }
};

TEST_F(LevelGhostsTest, EachModuleHasItsKindsOfGhostsAndTheyRunWithoutAWarning)
{
    ScriptedInput input(kFrame);
    Start(input);
    LogCapture log;
    // One expected row per module key. A count of -1 asks for at least one instead of an exact
    // number.
    struct Expect {
        int key, module;
        int patrols, followers; // -1: at least one
    };
    const Expect modules[] = {{GLFW_KEY_1, 1, 1, 0}, {GLFW_KEY_2, 2, -1, -1}, {GLFW_KEY_3, 3, 0, -1}};
    for (const Expect& m : modules) {
        SCOPED_TRACE("module " + std::to_string(m.module));
        // Each module gets two seconds after its key so that the switch happens and its ghosts run
        // for a while before they are counted.
        PressAt(input, input.frame, m.key);
        ASSERT_EQ(input.RunFrames(120), 120);
        int patrols = 0, followers = 0;
        for (GhostComponent* ghost : GhostsOf(m.module)) {
            // Ghosts are counted by their type string, so a ghost of any other type counts toward
            // neither total.
            patrols += ghost->ghostType == "Patrol";
            followers += ghost->ghostType == "Follow";
            EXPECT_NE(ghost->sprite, nullptr);
            ASSERT_NE(ghost->collider, nullptr);
            EXPECT_TRUE(ghost->collider->isTrigger);
            EXPECT_NE(ghost->Haze(), nullptr);
            const AnimationComponent* floating = GetComponent<AnimationComponent>(ghost->entity);
            ASSERT_NE(floating, nullptr);
            EXPECT_EQ(floating->clip.frameCount, 2);
            EXPECT_TRUE(floating->playing);
            EXPECT_TRUE(floating->loop);
        }
        if (m.patrols < 0)
            EXPECT_GE(patrols, 1);
        else
            EXPECT_EQ(patrols, m.patrols);
        // Module 3's followers are held to a higher floor: at least three.
        if (m.followers < 0)
            EXPECT_GE(followers, m.module == 3 ? 3 : 1);
        else
            EXPECT_EQ(followers, m.followers);
    }
    // The capture starts after Start, so only lines logged while switching modules and running the
    // ghosts are checked.
    for (const LoggedLine& line : log.Lines())
        EXPECT_NE(line.level, LOG_LEVEL_WARNING) << line.message;
    // The loop ends in module 3, so these checks read the tools active there.
    ASSERT_NE(ActiveEmfCamera(), nullptr);
    EXPECT_NE(ActiveEmfCamera()->redLight, nullptr);
    EXPECT_NE(ActiveEmfCamera()->yellowLight, nullptr);
    EXPECT_NE(ActiveEmfCamera()->greenLight, nullptr);
    ASSERT_NE(ActiveEmpButton(), nullptr);
    EXPECT_NE(ActiveEmpButton()->empActiveSprite, nullptr);
    EXPECT_TRUE(GetComponent<ButtonComponent>(ActiveEmpButton()->entity)->onClick);
    EXPECT_EQ(ActiveTools(), GetComponent<ToolsComponent>(Player()));
}

TEST_F(LevelGhostsTest, GhostsFloatThroughTheirClipOverAndOver)
{
    ScriptedInput input(kFrame);
    Start(input);
    PressAt(input, input.frame, GLFW_KEY_1);
    ASSERT_EQ(input.RunFrames(4), 4);
    std::vector<GhostComponent*> ghosts = GhostsOf(1);
    ASSERT_FALSE(ghosts.empty());
    SpriteComponent* sprite = GetComponent<SpriteComponent>(ghosts.front()->entity);
    ASSERT_NE(sprite, nullptr);
    // Three seconds: the two poses take turns, several times each.
    int changes = 0;
    // A change is counted whenever the first texture slot holds a different pointer from the frame
    // before.
    const Texture* shown = sprite->material.textures[0];
    for (int frame = 0; frame < 180; ++frame) {
        input.RunFrames(1);
        const Texture* now = sprite->material.textures[0];
        ASSERT_NE(now, nullptr);
        changes += now != shown;
        shown = now;
    }
    // Twelve changes in 180 frames means each pose lasts about fifteen frames on average. More
    // than that counts as flicker, and fewer than four means the clip is not cycling.
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 12) << "the poses flicker";
}

TEST_F(LevelGhostsTest, PatrolComingForTheHunterLightsTheLampsHitsAndComesBackWithItsModule)
{
    ScriptedInput input(kFrame);
    Start(input);
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(4), 4);
    std::vector<GhostComponent*> ghosts = GhostsOf(2);
    ASSERT_FALSE(ghosts.empty());
    GhostComponent* ghost = ghosts.front(); // the hall's patrol
    ASSERT_EQ(ghost->ghostType, "Patrol");
    const glm::vec3 start = ghost->entity->transform.WorldPosition();
    // The hunter waits beside the patrol's far end: the ghost comes into the
    // yellow range, then the red one, and passes him by.
    const glm::vec3 far = ghost->pointB->transform.WorldPosition();
    // The hunter stands 2.5 units along x from the patrol's far end, close enough to light the
    // lamps but, as the zero hit count below confirms, outside its touch.
    Player()->transform.SetWorldPosition(far + glm::vec3(2.5f, 0.0f, 0.0f));
    EMFCameraComponent* lamps = ActiveEmfCamera();
    ASSERT_NE(lamps, nullptr);
    CharacterControllerComponent* controller = GetComponent<CharacterControllerComponent>(Player());
    bool sawYellow = false, sawRed = false, redBeforeYellow = false;
    // `sawYellow` latches while `sawRed` is overwritten each frame. The loop stops on the first
    // red frame, and `redBeforeYellow` catches a red lamp that no yellow frame came before.
    for (int frame = 0; frame < 600 && !sawRed; ++frame) {
        input.RunFrames(1);
        sawYellow = sawYellow || lamps->yellowLight->enabled;
        sawRed = lamps->redLight->enabled;
        redBeforeYellow = redBeforeYellow || (sawRed && !sawYellow);
    }
    EXPECT_TRUE(sawYellow);
    EXPECT_TRUE(sawRed);
    EXPECT_FALSE(redBeforeYellow);
    EXPECT_EQ(controller->hitCount, 0);
    // Now in its way.
    Player()->transform.SetWorldPosition(far);
    // Waits up to ten seconds for the first touch.
    for (int frame = 0; frame < 600 && controller->hitCount == 0; ++frame)
        input.RunFrames(1);
    EXPECT_EQ(controller->hitCount, 1);
    // On a hit the ghost's entity is deactivated rather than destroyed, so its module key can
    // bring it back.
    EXPECT_FALSE(ghost->entity->ActiveSelf);
    VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
    ASSERT_NE(crack, nullptr);
    EXPECT_TRUE(crack->enabled);
    // Half a second more shows that the inactive ghost does not add a second hit.
    input.RunFrames(30);
    EXPECT_EQ(controller->hitCount, 1) << "a removed ghost does not hit again";

    // Pressing the current module's key again resets it: the ghost is reactivated, not stunned,
    // and back within 0.05 of its start.
    PressAt(input, input.frame, GLFW_KEY_2);
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(ghost->entity->ActiveSelf);
    EXPECT_FALSE(ghost->stunned);
    const glm::vec3 back = ghost->entity->transform.WorldPosition();
    EXPECT_NEAR(back.x, start.x, 0.05f);
    EXPECT_NEAR(back.y, start.y, 0.05f);
}

// No ghost reaches a newcomer who stands still where a module starts him:
// followers start beyond their sight of him, patrols far from him.
TEST_F(LevelGhostsTest, AHunterStandingAtAModulesStartIsNotReachedForTenSeconds)
{
    ScriptedInput input(kFrame);
    Start(input);
    for (int module = 1; module <= 3; ++module) {
        SCOPED_TRACE("module " + std::to_string(module));
        // GLFW's number keys are consecutive, so `GLFW_KEY_0 + module` gives the keys 1 to 3. Each
        // count is read after that module's own ten seconds.
        PressAt(input, input.frame, GLFW_KEY_0 + module);
        ASSERT_EQ(input.RunFrames(600), 600);
        EXPECT_EQ(GetComponent<CharacterControllerComponent>(Player())->hitCount, 0);
    }
}

} // namespace
