// Batteries through the real frame loop with scripted keys and mouse: pick-ups
// filling the inventory, R loading the highest battery, dragging a battery
// onto the EMP window's slot or elsewhere, windows deaf while a battery is
// dragged, the slot's battery ejected away from its side of the screen, the
// module reset emptying the inventory window, missing handles and slot, and
// nothing of the inventory left behind by a scene reload.
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "base/FrameState.h"
#include "display/MainWindow.h"
#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/BatteryComponent.h"
#include "game/BatteryInventory.h"
#include "game/BatteryPickupComponent.h"
#include "game/BatterySlot.h"
#include "game/BatterySpriteComponent.h"
#include "game/BatteryWorldSpaceComponent.h"
#include "physics/CursorEvents.h"
#include "platform/Input.h"
#include "render/Framebuffer.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"
#include "windows/WindowsState.h"

using nlohmann::json;

namespace {

// One 60 Hz frame, the step every ScriptedInput here advances by.
constexpr double kFrame = 1.0 / 60.0;
// The moveSpeed given to the player's CharacterControllerComponent.
constexpr float kSpeed = 10.0f;
// Pick-ups on the player's row, two units apart; the fifth is the one too many.
constexpr float kFirstPickupX = 1.5f;
constexpr float kPickupSpacing = 2.0f;
// With these values the pick-ups sit at x = 1.5, 3.5, 5.5, 7.5 and 9.5.
constexpr int kPickups = 5;

// A JSON {x, y, z} vector; z defaults to 0.
json At(double x, double y, double z = 0.0) { return {{"x", x}, {"y", y}, {"z", z}}; }

// Writes every entity key the loader reads, with the active flag under "ParentActiveInHierarachy"
// as the loader spells it, no rotation and unit scale.
json MakeEntity(int id, const std::string& name, json position, json components, bool worldSpace = true,
                json children = json::array())
{
    return {{"ReferenceID", id},
            {"EntityName", name},
            {"ActiveSelf", true},
            {"ParentActiveInHierarachy", true},
            {"IsWorldSpace", worldSpace},
            {"Transform", {{"position", position}, {"rotation", 0.0}, {"scale", At(1, 1, 1)}}},
            {"Components", components},
            {"Children", children}};
}

// A ColliderComponent entry of size w by h. The pick-ups, handles and slot use trigger colliders;
// the player's does not.
json Collider(double w, double h, bool trigger)
{
    return {{"componentName", "ColliderComponent"}, {"isTrigger", trigger}, {"size", {{"x", w}, {"y", h}}}};
}

// A window and its static camera at `look`.
void AddWindow(json& entities, int id, const std::string& name, json ratio, double scale, double ortho, json start,
               json look, bool open = true)
{
    // The camera gets ID id + 100 and is listed before its window. The window names it through
    // "cameraEntityID".
    entities.push_back(MakeEntity(id + 100, name + "Camera", look,
                                  json::array({{{"componentName", "CameraComponent"}, {"orthographicSize", ortho}}})));
    entities.push_back(MakeEntity(id, name, At(0, 0),
                                  json::array({{{"componentName", "WindowComponent"},
                                                {"windowName", name},
                                                {"isEnabled", open},
                                                {"isCameraStatic", true},
                                                {"isDraggable", true},
                                                {"windowRatio", ratio},
                                                {"windowScale", scale},
                                                {"orthographicSize", ortho},
                                                {"cameraEntityID", id + 100},
                                                {"windowStartPosition", start}}})));
}

// Needs a GL context from GlTest. When the base skips the test, SetUp returns before touching the
// scene or the window.
class BatteryTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        Clean();
    }

    void TearDown() override
    {
        // Without a main window SetUp skipped, so there is nothing to clean.
        if (!MainWindowExists())
            return;
        Clean();
    }

    // Resets the scene, the frame's delta time, pause and restart flags, and the main window's
    // close flag, so a test that pauses, restarts or closes does not carry that into the next one.
    void Clean()
    {
        ClearScene();
        Frame().deltaTime = 0;
        Frame().paused = false;
        Frame().restartRequested = false;
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
    }

    // The inventory window (top right), the EMP window (bottom left, its slot
    // on the left half of the screen), the game window (bottom right), the
    // player at the origin of module 3 with the pick-ups east of it, the four
    // handles and the slot.
    static json Scene(bool withHandles = true, bool withSlot = true)
    {
        // IDs: windows 1 to 3 with cameras 101 to 103, player 10, Module3 20 with spawn 21 and
        // pick-ups 30 to 34, handles 41 to 44, slot 50.
        json entities = json::array();
        AddWindow(entities, 1, "InventoryWindow", {{"x", 15}, {"y", 4}}, 0.2, 2.0, {{"x", 0.4}, {"y", 0.5}},
                  At(-29.275, -2.5, 1));
        AddWindow(entities, 2, "EMPWindow", {{"x", 16}, {"y", 9}}, 0.3, 4.5, {{"x", -0.5}, {"y", -0.4}},
                  At(0, 200, 1));
        AddWindow(entities, 3, "GameWindow", {{"x", 4}, {"y", 3}}, 0.3, 3.0, {{"x", 0.55}, {"y", -0.55}},
                  At(0, 0, 1));
        entities.push_back(MakeEntity(10, "PlayerCharacter", At(0, 0, 0.2),
                                      json::array({{{"componentName", "PhysicsComponent"}, {"isKinematic", false}},
                                                   Collider(0.5, 0.5, false),
                                                   {{"componentName", "CharacterControllerComponent"},
                                                    {"moveSpeed", kSpeed}}})));
        json pickups = json::array();
        // The spawn is Module3's first child, so children[n] is the nth pick-up for n from 1, and
        // children[kPickups] is the fifth.
        pickups.push_back(MakeEntity(21, "Module3Spawn", At(0, 0, 0.2), json::array()));
        for (int i = 0; i < kPickups; ++i)
            pickups.push_back(MakeEntity(30 + i, "BatteryPickup", At(kFirstPickupX + kPickupSpacing * i, 0, 0.1),
                                         json::array({Collider(0.5, 0.5, true),
                                                      {{"componentName", "AudioComponent"}, {"filename", "BatteryPickup"}},
                                                      {{"componentName", "BatteryPickupComponent"}}})));
        // The manager names its spawn point by ReferenceID 21.
        entities.push_back(MakeEntity(20, "Module3", At(0, 0),
                                      json::array({{{"componentName", "Module3ManagerComponent"},
                                                    {"playerSpawnPositionReferenceID", 21}}}),
                                      true, pickups));
        // Handles are built with IsWorldSpace false and named BatteryHandleName(1) up to
        // BatteryHandleName(kInventorySize).
        if (withHandles)
            for (int n = 1; n <= kInventorySize; ++n)
                entities.push_back(MakeEntity(40 + n, BatteryHandleName(n), At(0, 0),
                                              json::array({Collider(50, 100, true),
                                                           {{"componentName", "BatteryComponent"}}}),
                                              false));
        // The slot is likewise built with IsWorldSpace false and has a kinematic physics
        // component.
        if (withSlot)
            entities.push_back(MakeEntity(50, kBatterySlotName, At(0, 0),
                                          json::array({Collider(50, 100, true),
                                                       {{"componentName", "PhysicsComponent"}, {"isKinematic", true}},
                                                       {{"componentName", "BatterySlot"}}}),
                                          false));
        return {{"SceneName", "BatteryTest"}, {"Entities", entities}};
    }

    void Load(const json& scene = Scene())
    {
        BuildScene(scene);
        // The slot is looked up again after each build; Scene(..., false) leaves it null.
        slot = FindBatterySlot();
    }

    // Key 3 in the frame loop: module 3 is entered and reset.
    void EnterModule3(ScriptedInput& input)
    {
        Tap(input, GLFW_KEY_3);
        input.RunFrames(3);
    }

    static void Tap(ScriptedInput& input, int key)
    {
        // The lambdas capture `input` by reference, so the ScriptedInput must outlive the frames
        // that run them. The key is held for one frame.
        input.At(input.frame, [&input, key] { input.KeyDown(key); });
        input.At(input.frame + 1, [&input, key] { input.KeyUp(key); });
    }

    // D held until the player stands on the `count`th pick-up's place, well
    // short of the next one.
    void WalkOverPickups(ScriptedInput& input, int count)
    {
        // Example: count 5 stops at 1.5 + 2 * 4 + 0.2 = 9.7, just past the fifth pick-up at 9.5.
        // Count 2 stops at 3.7, well before the third at 5.5.
        const float stopAt = kFirstPickupX + kPickupSpacing * static_cast<float>(count - 1) + 0.2f;
        Entity* player = FindEntity("PlayerCharacter");
        input.At(input.frame, [&input] { input.KeyDown(GLFW_KEY_D); });
        // At most 240 frames, four seconds, so a player who never reaches stopAt cannot hang the
        // test. At speed 10 that covers 40 units, far beyond the 9.7 needed.
        for (int i = 0; i < 240 && player->transform.WorldPosition().x < stopAt; ++i)
            input.RunFrames(1);
        // D is released, then three frames run so the last pick-up is handled before checks.
        input.KeyUp(GLFW_KEY_D);
        input.RunFrames(3);
    }

    static BatteryComponent* Handle(int index) { return FindBatteryHandle(index); }

    static glm::vec2 PicturePixels(int index)
    {
        GameWindow* inventory = GameWindowManager::Get().FindWindow("InventoryWindow");
        // The pictures are placed in the inventory window's world. This converts one to
        // main-screen pixels, where the cursor is scripted.
        return inventory->WorldToScreenPixels(InventoryPicturePosition(index));
    }

    // Press at `from`, move in steps to `to`, release; the frames run.
    void Drag(ScriptedInput& input, glm::vec2 from, glm::vec2 to, const std::function<void()>& midway = nullptr)
    {
        // Two frames at `from` before the press, three with the button held, then eight equal
        // steps. Step i is i/8 of the way, so step 4 is the midpoint.
        input.MoveCursor(from.x, from.y);
        input.RunFrames(2);
        input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
        input.RunFrames(3);
        for (int i = 1; i <= 8; ++i) {
            const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / 8.0f);
            input.MoveCursor(p.x, p.y);
            input.RunFrames(1);
        }
        input.RunFrames(2);
        // `midway` runs with the button still held, so a test can see the drag state before the
        // drop.
        if (midway)
            midway();
        input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
        input.RunFrames(3);
    }

    // One flag per inventory place; index 0 belongs to battery 1.
    static std::vector<bool> Places()
    {
        std::vector<bool> out;
        for (int place = 0; place < kInventorySize; ++place)
            out.push_back(InventoryPlaceTaken(place));
        return out;
    }

    // Set by Load; null when the scene has no slot.
    BatterySlot* slot = nullptr;
};

TEST_F(BatteryTest, FourPickupsFillPlacesOneToFourAndAFifthStaysInTheLevel)
{
    Load();
    ScriptedInput input(kFrame);
    EnterModule3(input);
    ASSERT_EQ(Places(), std::vector<bool>(4, false)) << "the module reset empties the inventory";

    // Walking over all five pick-ups: the first four fill the places in order.
    WalkOverPickups(input, kPickups);
    EXPECT_EQ(Places(), std::vector<bool>(4, true));
    // A copy of Module3's children. Index 0 is the spawn, so index n is pick-up n.
    const std::vector<Entity*> pickups = FindEntity("Module3")->children;
    for (int n = 1; n <= kInventorySize; ++n) {
        SCOPED_TRACE("battery " + std::to_string(n));
        ASSERT_NE(Handle(n), nullptr);
        EXPECT_TRUE(Handle(n)->inInventory);
        EXPECT_TRUE(BatterySpriteShown(Handle(n)->picture));
        EXPECT_FALSE(pickups[n]->ActiveSelf) << "taken from the level";
    }
    EXPECT_GT(FindEntity("PlayerCharacter")->transform.WorldPosition().x,
              kFirstPickupX + kPickupSpacing * (kPickups - 1)) << "the player stood on the fifth";
    EXPECT_TRUE(pickups[kPickups]->ActiveSelf) << "the fifth stays: the inventory is full";
}

TEST_F(BatteryTest, RLoadsTheHighestBatteryAndFreesOnlyItsPlace)
{
    struct Case {
        int batteries;
        int loaded; // 0: nothing
    };
    // `loaded` is always the highest battery added, or 0 when none was.
    for (const Case c : {Case{4, 4}, Case{2, 2}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.batteries) + " batteries");
        Load();
        ScriptedInput input(kFrame);
        EnterModule3(input);
        for (int i = 0; i < c.batteries; ++i)
            ASSERT_EQ(AddBatteryToInventory(), i + 1);
        input.RunFrames(2);

        Tap(input, GLFW_KEY_R);
        input.RunFrames(3);
        EXPECT_EQ(slot->hasBattery, c.loaded > 0);
        for (int n = 1; n <= kInventorySize; ++n) {
            SCOPED_TRACE("battery " + std::to_string(n));
            // Example: with 2 batteries, battery 2 is loaded and only battery 1 stays; with 0
            // batteries nothing stays.
            const bool stays = n <= c.batteries && n != c.loaded;
            EXPECT_EQ(InventoryPlaceTaken(n - 1), stays);
            EXPECT_EQ(Handle(n)->inInventory, stays);
            EXPECT_EQ(BatterySpriteShown(Handle(n)->picture), stays);
        }
        EXPECT_EQ(BatterySpriteShown(slot->picture), c.loaded > 0) << "the battery shows in the socket";

        // A second R with the slot full changes nothing.
        const std::vector<bool> before = Places();
        Tap(input, GLFW_KEY_R);
        input.RunFrames(3);
        EXPECT_EQ(Places(), before);
        // The next-highest battery, for example 3 of 4, is still in the inventory after the second
        // R.
        if (c.batteries > 1)
            EXPECT_TRUE(Handle(c.loaded - 1)->inInventory);
        // Each case ends with ClearScene, so the next Load starts from an empty scene.
        ClearScene();
    }
}

TEST_F(BatteryTest, DraggingABatteryOntoTheEmptySlotLoadsIt)
{
    Load();
    ScriptedInput input(kFrame);
    EnterModule3(input);
    ASSERT_EQ(AddBatteryToInventory(), 1);
    input.RunFrames(2);
    BatteryComponent* battery = Handle(1);
    // The drop target is the slot's socket picture, in screen pixels.
    const glm::vec2 socket = slot->PictureScreenPixels();

    bool shownWhileDragged = false, pictureHiddenWhileDragged = false;
    // Checked before release: dragging, over the slot, the screen sprite shown and the picture
    // hidden.
    Drag(input, PicturePixels(1), socket, [&] {
        EXPECT_TRUE(battery->dragging);
        EXPECT_TRUE(battery->overSlot);
        shownWhileDragged = BatterySpriteShown(battery->screenSprite);
        pictureHiddenWhileDragged = !BatterySpriteShown(battery->picture);
    });
    EXPECT_TRUE(shownWhileDragged) << "the screen sprite follows the cursor";
    EXPECT_TRUE(pictureHiddenWhileDragged);
    EXPECT_TRUE(slot->hasBattery);
    EXPECT_FALSE(battery->inInventory);
    EXPECT_FALSE(battery->dragging);
    EXPECT_EQ(Places(), std::vector<bool>(4, false));
    EXPECT_FALSE(BatterySpriteShown(battery->picture));
    EXPECT_FALSE(BatterySpriteShown(battery->screenSprite));
    EXPECT_TRUE(BatterySpriteShown(slot->picture));
    // Window input, off during the drag, is back on.
    EXPECT_TRUE(Windows().windowInputEnabled);
}

TEST_F(BatteryTest, ABatteryDroppedElsewhereOrOntoAFullSlotGoesBackToItsPicture)
{
    for (const bool slotFull : {false, true}) {
        SCOPED_TRACE(slotFull ? "onto a full slot" : "beside the slot");
        Load();
        ScriptedInput input(kFrame);
        EnterModule3(input);
        ASSERT_EQ(AddBatteryToInventory(), 1);
        // Setting hasBattery directly makes the slot full without loading it through R.
        slot->hasBattery = slotFull;
        input.RunFrames(2);
        BatteryComponent* battery = Handle(1);
        const glm::vec2 home = PicturePixels(1);
        const glm::vec2 socket = slot->PictureScreenPixels();
        // Beside: the screen's top left corner, well clear of the slot's box.
        const glm::vec2 target = slotFull ? socket : glm::vec2(10.0f, 10.0f);
        Drag(input, home, target);

        EXPECT_EQ(slot->hasBattery, slotFull);
        EXPECT_TRUE(battery->inInventory);
        EXPECT_TRUE(InventoryPlaceTaken(0));
        EXPECT_FALSE(battery->dragging);
        EXPECT_TRUE(BatterySpriteShown(battery->picture));
        EXPECT_FALSE(BatterySpriteShown(battery->screenSprite));
        // Handles are built with IsWorldSpace false, and the handle's world position is compared
        // with `home` in screen pixels.
        const glm::vec3 handle = battery->entity->transform.WorldPosition();
        EXPECT_NEAR(handle.x, home.x, 0.5f) << "the handle is back on its picture";
        EXPECT_NEAR(handle.y, home.y, 0.5f);
        ClearScene();
    }
}

TEST_F(BatteryTest, WindowsNeitherMoveNorComeForwardWhileABatteryIsDraggedAndDoAfterwards)
{
    Load();
    ScriptedInput input(kFrame);
    EnterModule3(input);
    ASSERT_EQ(AddBatteryToInventory(), 1);
    input.RunFrames(2);
    GameWindowManager& manager = GameWindowManager::Get();
    GameWindow* inventory = manager.FindWindow("InventoryWindow");
    GameWindow* game = manager.FindWindow("GameWindow");
    // The inventory window goes to the front, so a press that brought the game window forward
    // would show at windows.front().
    manager.BringToFront(inventory);
    const glm::vec2 inventoryAt = inventory->position, gameAt = game->position;

    // Over the game window and released there: without the battery this
    // would drag the inventory window along and bring the game window forward.
    const glm::vec2 screen(MainScreenSize());
    // Window positions run from -1 to 1 with y up; this maps one to pixels with y down. For (0.55,
    // -0.55) it gives 0.775 of the width and 0.775 of the height.
    const glm::vec2 overGame{(game->position.x + 1.0f) * 0.5f * screen.x,
                             (1.0f - (game->position.y + 1.0f) * 0.5f) * screen.y};
    bool disabledMidway = true;
    // disabledMidway stays true only if window input was off while the battery was held.
    Drag(input, PicturePixels(1), overGame, [&] { disabledMidway = !Windows().windowInputEnabled; });
    EXPECT_TRUE(disabledMidway);
    EXPECT_EQ(inventory->position, inventoryAt);
    EXPECT_EQ(game->position, gameAt);
    EXPECT_EQ(manager.windows.front(), inventory) << "the game window was not brought forward";
    EXPECT_TRUE(Windows().windowInputEnabled);

    // Afterwards a press on the game window brings it forward and drags it.
    Drag(input, overGame, overGame + glm::vec2(-20.0f, -10.0f));
    EXPECT_EQ(manager.windows.front(), game);
    EXPECT_LT(game->position.x, gameAt.x);
    EXPECT_GT(game->position.y, gameAt.y);
}

TEST_F(BatteryTest, AnEjectedBatteryFliesAwayFromItsSideOfTheScreenThenTheSlotReadsEmpty)
{
    for (const bool slotOnTheRight : {false, true}) {
        SCOPED_TRACE(slotOnTheRight ? "slot on the right half" : "slot on the left half");
        Load();
        ScriptedInput input(kFrame);
        EnterModule3(input);
        // The EMP window starts at x -0.5; moving it to 0.5 puts its slot on the right half.
        if (slotOnTheRight)
            GameWindowManager::Get().FindWindow("EMPWindow")->position.x = 0.5f;
        ASSERT_EQ(AddBatteryToInventory(), 1);
        Tap(input, GLFW_KEY_R);
        input.RunFrames(3);
        ASSERT_TRUE(slot->hasBattery);
        const glm::vec3 socket = slot->entity->transform.WorldPosition();
        // The slot is built with IsWorldSpace false, and its x is compared with half the screen
        // width in pixels.
        ASSERT_EQ(socket.x > MainScreenSize().x * 0.5f, slotOnTheRight);

        // What the zapper does on a shot.
        UseSlotBattery(*slot);
        // A slot on the right ejects its battery to the left, and the other way round.
        EXPECT_EQ(slot->ejectLeft, slotOnTheRight);
        input.RunFrames(20);
        ASSERT_TRUE(slot->ejecting);
        const glm::vec3 flying = slot->entity->transform.WorldPosition();
        if (slotOnTheRight)
            EXPECT_LT(flying.x, socket.x - 100.0f);
        else
            EXPECT_GT(flying.x, socket.x + 100.0f);
        EXPECT_LT(flying.y, socket.y) << "it first flies up";
        Entity* sprite = FindEntity("BatterySlotSprite");
        EXPECT_TRUE(BatterySpriteShown(sprite));
        EXPECT_FALSE(BatterySpriteShown(slot->picture));
        EXPECT_NE(sprite->transform.rotation, 0.0f) << "spinning";

        int frames = 0;
        // Up to 600 frames, ten seconds, for the battery to leave the screen; `frames` counts the
        // frames that ran.
        while (slot->ejecting && frames++ < 600)
            input.RunFrames(1);
        EXPECT_FALSE(slot->ejecting) << "it falls off the screen";
        // More than 60 frames, one second, shows that the flight took many frames rather than one.
        EXPECT_GT(frames, 60);
        // Two more frames before the slot reports empty.
        input.RunFrames(2);
        EXPECT_FALSE(slot->hasBattery);
        EXPECT_FALSE(BatterySpriteShown(sprite));
        EXPECT_FALSE(BatterySpriteShown(slot->picture));
        EXPECT_EQ(sprite->transform.rotation, 0.0f);
        const glm::vec3 back = slot->entity->transform.WorldPosition();
        EXPECT_NEAR(back.x, socket.x, 0.5f) << "the empty slot is back on its socket";
        EXPECT_NEAR(back.y, socket.y, 0.5f);
        ClearScene();
    }
}

TEST_F(BatteryTest, AModuleResetEmptiesTheInventoryWindow)
{
    Load();
    ScriptedInput input(kFrame);
    EnterModule3(input);
    GameWindow* inventory = GameWindowManager::Get().FindWindow("InventoryWindow");
    // Battery 1's picture in the window's own image (bottom-left origin).
    const glm::vec4 clip = inventory->WorldToWindow(InventoryPicturePosition(1));
    const int px = static_cast<int>((clip.x + 1.0f) * 0.5f * inventory->pixelSize.x);
    const int py = static_cast<int>((clip.y + 1.0f) * 0.5f * inventory->pixelSize.y);
    // Renders the window's content and reads a 7x7 block of RGBA bytes centred on the picture. A
    // pixel counts as drawn when its alpha byte is nonzero and its red or green byte is above 40.
    auto pictureDrawn = [&] {
        Framebuffer* image = GameWindowManager::Get().RenderWindowContent(*inventory);
        const std::vector<uint8_t> pixels = ReadPixels(image->id, px - 3, py - 3, 7, 7);
        for (size_t i = 0; i < pixels.size(); i += 4)
            if (pixels[i + 3] > 0 && (pixels[i] > 40 || pixels[i + 1] > 40))
                return true;
        return false;
    };
    ASSERT_FALSE(pictureDrawn()) << "an empty inventory shows no battery";

    // Two pick-ups fill places 1 and 2.
    WalkOverPickups(input, 2);
    ASSERT_TRUE(Handle(1)->inInventory);
    EXPECT_TRUE(pictureDrawn());

    // Entering module 3 again resets it.
    EnterModule3(input);
    EXPECT_FALSE(pictureDrawn());
    EXPECT_EQ(Places(), std::vector<bool>(4, false));
    EXPECT_FALSE(Handle(1)->inInventory);
    EXPECT_FALSE(Handle(2)->inInventory);
    // children[1] is the first pick-up, active again.
    EXPECT_TRUE(FindEntity("Module3")->children[1]->ActiveSelf) << "the pick-ups are back in the level";
}

TEST_F(BatteryTest, MissingHandlesAndSlotWarnOnceEachAndTheGameGoesOn)
{
    ScriptedInput input(kFrame);
    // A complete scene first: what an earlier scene missed was warned about then.
    Load();
    // A complete scene is entered and then cleared, so the log below starts with the scene that
    // lacks handles and slot.
    EnterModule3(input);
    ClearScene();
    LogCapture log;
    // A scene with neither handles nor slot.
    Load(Scene(false, false));
    EnterModule3(input);
    // Entered twice, yet the count below expects one warning per missing object, so the second
    // reset adds none.
    EnterModule3(input);
    int warnings = 0;
    for (const LoggedLine& line : log.Lines())
        warnings += line.level == LOG_LEVEL_WARNING && line.message.find("Battery") != std::string::npos;
    EXPECT_EQ(warnings, kInventorySize + 1) << "one for each handle and one for the slot, over two resets";
    EXPECT_TRUE(log.Contains("\"Battery (3)\""));
    EXPECT_TRUE(log.Contains("\"Battery Slot\""));

    // R, a pick-up and a click do nothing they cannot do.
    Tap(input, GLFW_KEY_R);
    input.RunFrames(3);
    WalkOverPickups(input, 1);
    EXPECT_TRUE(FindEntity("Module3")->children[1]->ActiveSelf) << "no handle to show it: it stays";
    EXPECT_EQ(Places(), std::vector<bool>(4, false));
    EXPECT_TRUE(Windows().windowInputEnabled);
}

TEST_F(BatteryTest, AMissingSlotLeavesDraggedBatteriesAtHomeAndRDoesNothing)
{
    // Handles but no slot.
    Load(Scene(true, false));
    ScriptedInput input(kFrame);
    EnterModule3(input);
    ASSERT_EQ(AddBatteryToInventory(), 1);
    ASSERT_EQ(AddBatteryToInventory(), 2);
    input.RunFrames(2);
    Tap(input, GLFW_KEY_R);
    input.RunFrames(3);
    // R with no slot leaves battery 2 where it was.
    EXPECT_TRUE(Handle(2)->inInventory);
    // Dropped at (10, 200) pixels; with no slot there is nowhere to load it.
    Drag(input, PicturePixels(1), {10.0f, 200.0f});
    EXPECT_TRUE(Handle(1)->inInventory);
    EXPECT_TRUE(BatterySpriteShown(Handle(1)->picture));
    EXPECT_EQ(Places(), std::vector<bool>({true, true, false, false}));
    EXPECT_TRUE(Windows().windowInputEnabled);
}

TEST_F(BatteryTest, AReloadMidDragLeavesNoPlaceTakenNoHandleAndWindowInputOn)
{
    // The scene is written to a file and set as the scene path, so the restart reloads it from
    // there.
    const std::string path = (std::filesystem::temp_directory_path() / "gloom_battery_reload.json").string();
    std::ofstream(path) << Scene().dump();
    CurrentScene().sceneFilePath = path;
    Load();
    ScriptedInput input(kFrame);
    EnterModule3(input);
    ASSERT_EQ(AddBatteryToInventory(), 1);
    ASSERT_EQ(AddBatteryToInventory(), 2);
    input.RunFrames(2);
    const glm::vec2 home = PicturePixels(1);
    input.MoveCursor(home.x, home.y);
    input.RunFrames(2);
    // The button stays held, so a drag is under way when the restart is requested.
    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    input.RunFrames(3);
    ASSERT_TRUE(Handle(1)->dragging);
    ASSERT_FALSE(Windows().windowInputEnabled);

    RequestRestart();
    // One frame runs the reload.
    input.RunFrames(1);
    EXPECT_TRUE(Windows().windowInputEnabled) << "the dragged handle gave the windows back their input";
    // The reloaded handles took the four places afresh, as at start-up.
    for (int n = 1; n <= kInventorySize; ++n) {
        SCOPED_TRACE("battery " + std::to_string(n));
        BatteryComponent* handle = Handle(n);
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->entity, FindEntity(BatteryHandleName(n)));
        EXPECT_FALSE(handle->dragging);
    }
    // The button held since before the reload is now released over fresh handles.
    input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
    input.RunFrames(3);

    // Clearing destroys the handles, which frees their places.
    ClearScene();
    EXPECT_EQ(Places(), std::vector<bool>(4, false)) << "destroyed handles leave their places";
    EXPECT_EQ(Handle(1), nullptr);
    // Frames still run with no handles in the scene.
    input.RunFrames(2);
    std::filesystem::remove(path);
}

} // namespace
