// The detector and the zapper in small scenes stepped as the frame loop does:
// the lamps and the EMP-ready light by the nearest ghost's distance, F firing
// only with a battery and a ghost within the red range (battery used and
// ejected, wave started, ghost stunned), the later of two equally near ghosts
// as the target, the EMP button's click, the tool pick-ups opening their
// windows by name, and the slots emptied by a reload.
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "audio/AudioComponent.h"
#include "audio/SoundResource.h"
#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "game/BatterySlot.h"
#include "game/CharacterControllerComponent.h"
#include "game/EMFCameraComponent.h"
#include "game/EMPButtonComponent.h"
#include "game/GhostComponent.h"
#include "game/ToolsComponent.h"
#include "game/Zapper.h"
#include "GameTestSupport.h"
#include "physics/ButtonComponent.h"
#include "platform/Input.h"
#include "render/Sprite.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "windows/EmpWave.h"
#include "windows/WindowsState.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

using namespace gametest;

namespace {

// std::to_string writes six decimals, so Vec(1.5f, 0) gives "{"x": 1.500000, "y": 0.000000, "z":
// 0}"; z is always 0.
std::string Vec(float x, float y)
{
    return "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + ", \"z\": 0}";
}

// The components string goes between the brackets as it is, so callers pass comma-separated
// component objects; each entity is built with no children.
std::string Plain(int id, const std::string& name, float x, float y, const std::string& components)
{
    return "{\"ReferenceID\": " + std::to_string(id) + ", \"EntityName\": \"" + name +
           "\", \"Transform\": {\"position\": " + Vec(x, y) + "}, \"Components\": [" + components +
           "], \"Children\": []}";
}

// The hunter at (0, 0) with the detector (red 2, yellow 4) and a voice.
std::string Hunter()
{
    // ReferenceID 1 is the hunter's; the red range 2 and yellow range 4 set the distance cases of
    // the lamp and firing tests.
    return Plain(1, "PlayerCharacter", 0, 0,
                 R"({"componentName": "PhysicsComponent", "isKinematic": false},
                    {"componentName": "ColliderComponent", "size": {"x": 0.8, "y": 0.8}},
                    {"componentName": "AudioComponent"},
                    {"componentName": "CharacterControllerComponent"},
                    {"componentName": "ToolsComponent", "redEmfRange": 2, "yellowEmfRange": 4})");
}

// The three lamps, the EMF camera, the ready light and the EMP button.
std::string ToolWindowsInside()
{
    // The camera names its three lamps by ReferenceIDs 30 to 32, and the EMP button's light and
    // sprite both name 34, the ready light.
    return Plain(30, "RedLamp", 50, 0, R"({"componentName": "SpriteComponent"})") + ", " +
           Plain(31, "YellowLamp", 51, 0, R"({"componentName": "SpriteComponent"})") + ", " +
           Plain(32, "GreenLamp", 52, 0, R"({"componentName": "SpriteComponent"})") + ", " +
           Plain(33, "EMFCamera", 50, 0,
                 R"({"componentName": "EMFCameraComponent", "redLight": 30, "yellowLight": 31, "greenLight": 32})") +
           ", " + Plain(34, "ReadyLight", 60, 0, R"({"componentName": "SpriteComponent"})") + ", " +
           Plain(35, "ZapButton", 60, 2,
                 R"({"componentName": "ButtonComponent"},
                    {"componentName": "ColliderComponent", "size": {"x": 1, "y": 1}},
                    {"componentName": "EMPButtonComponent", "empActiveLightReferenceID": 34,
                     "empActiveSpriteReferenceID": 34})");
}

// Named "Battery Slot", with the space, which is how TheSlot finds it and how the zapper's warning
// names it.
std::string Slot() { return Plain(40, "Battery Slot", 100, 100, R"({"componentName": "BatterySlot"})"); }

// stunLifetime 2 is the number the restart test measures against: two 1.5 s steps outlast one stun
// but not a restarted one.
std::string Ghost(int id, const std::string& name, float x, float y)
{
    return Plain(id, name, x, y,
                 R"({"componentName": "SpriteComponent"},
                    {"componentName": "ColliderComponent", "isTrigger": true, "size": {"x": 0.1, "y": 0.1}},
                    {"componentName": "GhostComponent", "ghostType": "Still", "stunLifetime": 2, "stunAlpha": 0.3,
                     "redAlpha": 0.9, "yellowAlpha": 0.5, "greenAlpha": 0.1})");
}

// A lamp counts as lit when its sprite component is enabled.
bool Lit(const char* lamp) { return GetComponent<SpriteComponent>(FindEntity(lamp))->enabled; }

// Gives null when the scene has no "Battery Slot" entity or it lacks a BatterySlot.
BatterySlot* TheSlot()
{
    Entity* slot = FindEntity("Battery Slot");
    return slot ? GetComponent<BatterySlot>(slot) : nullptr;
}

GhostComponent* GhostNamed(const char* name) { return GetComponent<GhostComponent>(FindEntity(name)); }

class ToolsTest : public GameSceneTest {
protected:
    // One frame in which F becomes pressed.
    void PressF()
    {
        // F is held for exactly one Step and then released, so one press is seen in one update
        // only.
        SetKeyState(GLFW_KEY_F, KEY_PRESSED);
        Step();
        SetKeyState(GLFW_KEY_F, KEY_NONE);
    }
};

// READY, beside the battery slot, says a shot would go: a ghost in the red
// range and a battery loaded.
TEST_F(ToolsTest, LampsAndReadyLightFollowTheNearestGhostWithTheRedEdgeYellow)
{
    // The ghost is placed straight up from the hunter at (0, distance); a negative distance leaves
    // it out of the scene.
    struct Case {
        float distance; // < 0: no ghost
        bool loaded;
        const char* lamp;
        bool ready;
    };
    // With red 2 and yellow 4, a ghost at 1 lights red, at 2 or 3 yellow, at 4 or 9 green, and no
    // ghost also green; READY only at 1 with a battery.
    const Case cases[] = {
        {1.0f, true, "RedLamp", true},     {1.0f, false, "RedLamp", false},  {2.0f, true, "YellowLamp", false},
        {3.0f, true, "YellowLamp", false}, {4.0f, true, "GreenLamp", false}, {9.0f, true, "GreenLamp", false},
        {-1.0f, true, "GreenLamp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at " + std::to_string(c.distance) + (c.loaded ? ", loaded" : ", empty slot"));
        ClearScene();
        Build(Hunter() + ", " + ToolWindowsInside() + ", " + Slot() +
              (c.distance < 0 ? "" : ", " + Ghost(10, "Ghost", 0.0f, c.distance)));
        // The slot is filled before the first update, so the ready light already reflects it after
        // that Step.
        TheSlot()->hasBattery = c.loaded;
        Step();
        for (const char* lamp : {"RedLamp", "YellowLamp", "GreenLamp"})
            EXPECT_EQ(Lit(lamp), std::string(lamp) == c.lamp) << lamp;
        EXPECT_EQ(FindEntity("ReadyLight")->ActiveSelf, c.ready);
        ASSERT_NE(ActiveEmfCamera(), nullptr);
        const EmfLights lights = ActiveEmfCamera()->Lights();
        EXPECT_EQ(lights.red, std::string(c.lamp) == "RedLamp");
        EXPECT_EQ(lights.yellow, std::string(c.lamp) == "YellowLamp");
    }
}

TEST_F(ToolsTest, FFiresOnlyWithABatteryAndAGhostWithinTheRedRangeEdgeIncluded)
{
    struct Case {
        float distance;
        bool battery;
        bool fires;
    };
    // 2.0 fires although the lamp test shows yellow at that distance: the zapper's range includes
    // its red edge.
    const Case cases[] = {{1.0f, true, true}, {2.0f, true, true}, {2.5f, true, false}, {1.0f, false, false}};
    SoundResource* laser = nullptr;
    // The laser sound may not be found; then the check on the hunter's voice is skipped.
    GetSound("LaserShot_04", laser);
    for (const Case& c : cases) {
        SCOPED_TRACE("ghost at " + std::to_string(c.distance) + (c.battery ? ", loaded" : ", empty slot"));
        ClearScene();
        // EmpWaveRunning outlives ClearScene, so it is reset for each case; otherwise an earlier
        // case's wave would read as running.
        Windows().EmpWaveRunning = false;
        Build(Hunter() + ", " + ToolWindowsInside() + ", " + Slot() + ", " + Ghost(10, "Ghost", 0.0f, c.distance));
        Step();
        TheSlot()->hasBattery = c.battery;
        PressF();
        EXPECT_EQ(GhostNamed("Ghost")->stunned, c.fires);
        EXPECT_EQ(TheSlot()->ejecting, c.fires);
        // The battery is spent only by a shot that fires; an unloaded slot stays unloaded.
        EXPECT_EQ(TheSlot()->hasBattery, c.battery && !c.fires);
        EXPECT_EQ(Windows().EmpWaveRunning, c.fires);
        AudioComponent* voice = GetComponent<AudioComponent>(FindEntity("PlayerCharacter"));
        if (laser)
            EXPECT_EQ(voice->sound == laser, c.fires);
    }
}

// At 14 frames a second a quick F often begins and ends between two polls.
TEST_F(ToolsTest, AnFTapBetweenTwoPollsFiresInTheFrameLoop)
{
    Build(Hunter() + ", " + ToolWindowsInside() + ", " + Slot() + ", " + Ghost(10, "Ghost", 0.0f, 1.0f));
    // Clears the main window's close flag before the frame loop runs; each RunFrames call must run
    // the full number of frames asked for.
    glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    ScriptedInput input(1.0 / 14.0);
    ASSERT_EQ(input.RunFrames(1), 1);
    TheSlot()->hasBattery = true;
    // Down and up are scripted in the same frame, so the key is already released by the time the
    // frame loop polls it.
    input.At(input.frame, [&input] {
        input.KeyDown(GLFW_KEY_F);
        input.KeyUp(GLFW_KEY_F);
    });
    ASSERT_EQ(input.RunFrames(2), 2);
    EXPECT_TRUE(GhostNamed("Ghost")->stunned);
    EXPECT_FALSE(TheSlot()->hasBattery);
}

// Both ghosts sit 1.5 away, inside the red range; the tie goes to "Second", which comes later in
// the scene.
TEST_F(ToolsTest, OfTwoEquallyNearGhostsTheLaterInTheSearchIsStunned)
{
    Build(Hunter() + ", " + ToolWindowsInside() + ", " + Slot() + ", " + Ghost(10, "First", 0.0f, 1.5f) + ", " +
          Ghost(11, "Second", 0.0f, -1.5f));
    Step();
    TheSlot()->hasBattery = true;
    PressF();
    EXPECT_FALSE(GhostNamed("First")->stunned);
    EXPECT_TRUE(GhostNamed("Second")->stunned);
}

// Shots come at 0 s and 1.5 s; at 3 s the ghost is still stunned only because the second shot
// restarted its 2 s stun.
TEST_F(ToolsTest, ZappingAStunnedGhostRestartsItsStun)
{
    Build(Hunter() + ", " + ToolWindowsInside() + ", " + Slot() + ", " + Ghost(10, "Ghost", 0.0f, 1.0f));
    Step();
    TheSlot()->hasBattery = true;
    PressF();
    Step(1.5);
    GhostComponent* ghost = GhostNamed("Ghost");
    ASSERT_TRUE(ghost->stunned);
    EXPECT_EQ(ActiveTools()->nearestGhost, ghost);
    // The first shot spent the battery, so it is loaded again for the second shot.
    TheSlot()->hasBattery = true;
    PressF();
    EXPECT_TRUE(ghost->stunned);
    EXPECT_FALSE(TheSlot()->hasBattery);
    Step(1.5); // 3 s after the first shot
    EXPECT_TRUE(ghost->stunned);
}

TEST_F(ToolsTest, ZapButtonClickFiresTheZapper)
{
    Build(Hunter() + ", " + ToolWindowsInside() + ", " + Slot() + ", " + Ghost(10, "Ghost", 0.0f, 1.0f));
    Step();
    ButtonComponent* button = GetComponent<ButtonComponent>(FindEntity("ZapButton"));
    // The click handler is called directly, without a mouse; the handler must be set by the time
    // of the first update.
    ASSERT_TRUE(button->onClick);
    TheSlot()->hasBattery = true;
    button->onClick();
    EXPECT_TRUE(GhostNamed("Ghost")->stunned);
    EXPECT_TRUE(TheSlot()->ejecting);
}

TEST_F(ToolsTest, ZapperWithoutBatterySlotWarnsAndDoesNothing)
{
    Build(Hunter() + ", " + ToolWindowsInside() + ", " + Ghost(10, "Ghost", 0.0f, 1.0f));
    Step();
    // The capture starts after the first update, so only what the press logs is counted, and the
    // warning must appear exactly once.
    LogCapture log;
    PressF();
    EXPECT_EQ(log.Count("The zapper found no \"Battery Slot\" with a BatterySlot; nothing fired.", LOG_LEVEL_WARNING),
              1);
    EXPECT_FALSE(GhostNamed("Ghost")->stunned);
    EXPECT_FALSE(Windows().EmpWaveRunning);
}

TEST_F(ToolsTest, PickUpsOpenTheirWindowsByNameWhateverTheWindowOrder)
{
    Build(StandardWindows(false) + ", " + Hunter() + ", " +
          Plain(50, "EMFPickup", 3, 0,
                R"({"componentName": "ColliderComponent", "isTrigger": true}, {"componentName": "EMFToolPickUpComponent"})") +
          ", " +
          Plain(51, "GZPickup", 6, 0,
                R"({"componentName": "ColliderComponent", "isTrigger": true}, {"componentName": "GZToolPickUpComponent"})"));
    // A menu bringing windows to the front reorders the list.
    GameWindowManager::Get().BringToFront(Window("InventoryWindow"));
    // The game window is brought to the front last, so the window list is no longer in its scene
    // order when the pick-ups search it.
    GameWindowManager::Get().BringToFront(Window("GameWindow"));
    SoundResource* jingle = nullptr;
    GetSound("ToolPickupSFX", jingle);
    AudioComponent* voice = GetComponent<AudioComponent>(FindEntity("PlayerCharacter"));

    // Moved away meanwhile: a pick-up opens the window where the scene puts
    // it, which the desktop's layout keeps clear of the game window.
    for (const char* name : {"EMFWindow", "EMPWindow", "InventoryWindow"}) {
        // The current position is moved away from the start position, so an opening that kept the
        // last position would fail the position checks.
        Window(name)->startPosition = {0.3f, -0.2f};
        Window(name)->position = {0.9f, 0.9f};
    }
    // The expected place is the start position as the manager keeps it on screen.
    const glm::vec2 startPlace = GameWindowManager::Get().KeepOnScreen(*Window("EMFWindow"), {0.3f, -0.2f});

    WalkTo(3, 0);
    WalkTo(3, 0);
    EXPECT_TRUE(IsOpen("EMFWindow"));
    EXPECT_EQ(Window("EMFWindow")->position, startPlace);
    EXPECT_FALSE(IsOpen("EMPWindow"));
    EXPECT_FALSE(IsOpen("InventoryWindow"));
    // A collected pick-up is deactivated.
    EXPECT_FALSE(FindEntity("EMFPickup")->ActiveSelf);
    if (jingle)
        EXPECT_EQ(voice->sound, jingle);

    // The zapper pick-up opens two windows, each placed at its own start position kept on screen.
    WalkTo(6, 0);
    WalkTo(6, 0);
    // The zapper brings the inventory whose batteries it spends.
    EXPECT_TRUE(IsOpen("EMPWindow"));
    EXPECT_TRUE(IsOpen("InventoryWindow"));
    EXPECT_EQ(Window("EMPWindow")->position, GameWindowManager::Get().KeepOnScreen(*Window("EMPWindow"), {0.3f, -0.2f}));
    EXPECT_EQ(Window("InventoryWindow")->position,
              GameWindowManager::Get().KeepOnScreen(*Window("InventoryWindow"), {0.3f, -0.2f}));
    EXPECT_FALSE(FindEntity("GZPickup")->ActiveSelf);
}

TEST_F(ToolsTest, SlotsAreEmptyAfterTheSceneGoes)
{
    // Built from a file, so the tool slots are filled the way a loaded scene fills them;
    // ClearScene must then leave all three empty.
    BuildFromFile(Hunter() + ", " + ToolWindowsInside());
    EXPECT_NE(ActiveEmfCamera(), nullptr);
    EXPECT_NE(ActiveEmpButton(), nullptr);
    EXPECT_NE(ActiveTools(), nullptr);
    ClearScene();
    EXPECT_EQ(ActiveEmfCamera(), nullptr);
    EXPECT_EQ(ActiveEmpButton(), nullptr);
    EXPECT_EQ(ActiveTools(), nullptr);
}

} // namespace
