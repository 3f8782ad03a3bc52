// A hundred whole-scene reloads in one run through the real frame loop, each
// one a real click on a Restart button in the pause menu, with a little play
// between: after every reload each window, process-wide slot, list and hook
// must belong to the new scene, the game must be paused with its menu in
// front, and resident memory must stop growing after the first few reloads.
//
// The shipped pause menu has no Restart button (the end screens' Restart
// replays a module in place), so the test adds one to a copy of the shipped
// scene: the reload then rebuilds every entity, window and sound of the game.
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "app/Application.h"
#include "audio/Audio.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "base/Log.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "game/BatteryComponent.h"
#include "game/BatteryInventory.h"
#include "game/BatterySlot.h"
#include "game/CharacterControllerComponent.h"
#include "game/EMFCameraComponent.h"
#include "game/EMPButtonComponent.h"
#include "game/GameEvents.h"
#include "game/ModuleManagerComponent.h"
#include "game/PopUpManager.h"
#include "game/ToolsComponent.h"
#include "physics/Collider.h"
#include "physics/PhysicsComponent.h"
#include "physics/TilemapColliderComponent.h"
#include "windows/Action.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowComponent.h"
#include "windows/WindowEvents.h"
#include "windows/WindowInput.h"

namespace {

constexpr int kReloads = 100;
// Growth allowed from reload 10 to reload 100. A reload rebuilds every
// window's framebuffers (the game window's alone are megabytes) and the whole
// entity tree (hundreds of KiB): losing either on each of 90 reloads would pass
// this many times over, while the allocators' slack measured about 0.4 MiB.
constexpr long kRssMarginKiB = 4 * 1024;

// Under AddressSanitizer resident memory says little: freed blocks wait in its
// quarantine and its allocator keeps its own pools. There LeakSanitizer
// reports what a reload lost when the process ends, and the figures are only
// printed.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif
constexpr const char* kReloadMarker = "DESERIALIZE: RestartButtonComponent";

// Resident memory of this process in KiB, from /proc/self/status.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The shipped scene with a Restart button under the pause menu's last one.
std::string SceneWithPauseRestart()
{
    std::ifstream in(kSceneFile);
    nlohmann::json scene = nlohmann::json::parse(in);
    nlohmann::json button = {
        {"ReferenceID", 900001},
        {"EntityName", "RestartButton"},
        {"ActiveSelf", true},
        {"ParentActiveInHierarachy", true},
        {"IsWorldSpace", true},
        {"Transform",
         {{"position", {{"x", 0.0}, {"y", -6.875}, {"z", 0.2}}},
          {"rotation", 0.0},
          {"scale", {{"x", 1.0}, {"y", 1.0}, {"z", 1.0}}}}},
        {"Components",
         {{{"componentName", "SpriteComponent"}, {"enabled", true}, {"filename", "Button_Restart"},
           {"pixelsPerUnit", 16.0}},
          {{"componentName", "ColliderComponent"}, {"enabled", true}, {"isTrigger", false},
           {"size", {{"x", 6.0}, {"y", 1.0}}}},
          {{"componentName", "ButtonComponent"}, {"enabled", true}},
          {{"componentName", "RestartButtonComponent"}, {"enabled", true}}}},
        {"Children", nlohmann::json::array()}};
    for (nlohmann::json& root : scene["Entities"])
        if (root["EntityName"] == "PauseMenu")
            root["Children"].push_back(button);
    return scene.dump();
}

struct LiveScene {
    std::set<const Entity*> entities;
    std::set<const Component*> components;
};

void Collect(const Entity* entity, LiveScene& live)
{
    live.entities.insert(entity);
    for (const Component* c : entity->components)
        live.components.insert(c);
    for (const Entity* child : entity->children)
        Collect(child, live);
}

LiveScene CollectLive()
{
    LiveScene live;
    for (const Entity* root : CurrentScene().rootEntities)
        Collect(root, live);
    return live;
}

// Which of the game's slots hold something, by name.
std::map<std::string, const Component*> Slots()
{
    std::map<std::string, const Component*> slots = {
        {"player", PlayerController()},
        {"tools", ActiveTools()},
        {"EMP button", ActiveEmpButton()},
        {"EMF camera", ActiveEmfCamera()},
        {"cracked window", CrackedWindowComponent()},
        {"battery slot", FindBatterySlot()},
    };
    for (int n = 1; n <= 3; ++n) {
        slots["module " + std::to_string(n)] = GetModuleManager(n);
        slots["pop-ups " + std::to_string(n)] = GetPopUpManager(n);
    }
    for (int index = 1; index <= kInventorySize; ++index)
        slots["battery handle " + std::to_string(index)] = FindBatteryHandle(index);
    return slots;
}

// What the first load gave: the window names with whether each had a
// camera, and the slots that were filled.
struct Reference {
    std::map<std::string, bool> windowCameras;
    std::set<std::string> filledSlots;
};

Reference TakeReference()
{
    Reference ref;
    for (const GameWindow* w : GameWindowManager::Get().windows)
        ref.windowCameras[w->name] = w->camera != nullptr;
    for (const auto& [name, slot] : Slots())
        if (slot)
            ref.filledSlots.insert(name);
    return ref;
}

bool ButtonOfLiveWindow(const GameWindowButton* button)
{
    for (const GameWindow* w : GameWindowManager::Get().windows)
        for (const GameWindowButton& b : w->buttons)
            if (&b == button)
                return true;
    return false;
}

// Every slot and list refers to the scene now in rootEntities. With
// `started`, the new components have run their first update, so every slot
// the first load filled must be filled again.
void ExpectAllLive(const Reference& ref, bool started)
{
    const LiveScene live = CollectLive();
    GameWindowManager& manager = GameWindowManager::Get();
    EXPECT_EQ(GameWindowManager::Instance(), &manager);

    std::map<std::string, bool> windowCameras;
    for (const GameWindow* w : manager.windows) {
        windowCameras[w->name] = w->camera != nullptr;
        if (w->camera)
            EXPECT_TRUE(live.components.count(w->camera)) << w->name << ": camera of a gone scene";
    }
    EXPECT_EQ(windowCameras, ref.windowCameras);

    for (const auto& [name, slot] : Slots()) {
        if (slot)
            EXPECT_TRUE(live.components.count(slot)) << name << " slot refers to a gone component";
        else if (started)
            EXPECT_FALSE(ref.filledSlots.count(name)) << name << " slot not filled again";
    }
    if (started)
        ASSERT_NE(PlayerController(), nullptr);
    if (PlayerController())
        EXPECT_EQ(PlayerController()->entity, FindEntity("PlayerCharacter"));

    for (Collider* c : ColliderList())
        EXPECT_TRUE(live.entities.count(c->GetEntity())) << "collider of a gone entity";
    for (const PhysicsComponent* body : PhysicsList())
        EXPECT_TRUE(live.components.count(body)) << "body of a gone entity";
    for (const TilemapColliderComponent* map : TilemapColliderList())
        EXPECT_TRUE(live.components.count(map)) << "tile-map collider of a gone entity";

    if (const GameWindowButton* b = HoveredWindowButton())
        EXPECT_TRUE(ButtonOfLiveWindow(b));
    if (const GameWindowButton* b = PressedWindowButton())
        EXPECT_TRUE(ButtonOfLiveWindow(b));
    if (const GameWindow* dragged = DraggedWindow()) {
        bool found = false;
        for (const GameWindow* w : manager.windows)
            found = found || w == dragged;
        EXPECT_TRUE(found) << "dragged window of a gone scene";
    }

    // The wired callbacks look things up when called: under the sanitizers
    // one holding on to the old scene is reported here.
    EXPECT_TRUE(Ctx().gameEvents->playerLost);
    ASSERT_TRUE(Ctx().windowEvents->crackProgress);
    const float crack = Ctx().windowEvents->crackProgress();
    if (started)
        EXPECT_EQ(crack, PlayerController()->CrackProgress());

    // Paused with the pause menu in front, over the menu or the game.
    EXPECT_TRUE(Frame().paused);
    const GameWindow* pauseMenu = manager.FindWindow("PauseMenuWindow");
    ASSERT_NE(pauseMenu, nullptr);
    EXPECT_TRUE(pauseMenu->isOpen);
    EXPECT_EQ(StackIndex(pauseMenu), 0);
    EXPECT_TRUE(IsWindowOpen("MainMenuWindow") || IsWindowOpen("GameWindow"));
    EXPECT_TRUE(Audio().sfxGroup->IsPaused() && Audio().musicGroup->IsPaused());
}

class RepeatedRestartTest : public MenuTest {
protected:
    void TearDown() override
    {
        SetLogObserver({});
        MenuTest::TearDown();
    }

    // Frames until the reload marker has been logged once more (at most `limit`).
    bool RunUntilReloaded(ScriptedInput& input, int limit)
    {
        const int before = reloads;
        for (int i = 0; i < limit && reloads == before; ++i)
            if (input.RunFrames(1) != 1)
                return false;
        return reloads == before + 1;
    }

    void HoldKey(ScriptedInput& input, int key, int frames)
    {
        const int f = input.frame;
        input.At(f, [&input, key] { input.KeyDown(key); });
        input.At(f + frames, [&input, key] { input.KeyUp(key); });
        ASSERT_EQ(input.RunFrames(frames + 1), frames + 1);
    }

    void Press(ScriptedInput& input, int key)
    {
        PressAt(input, input.frame, key);
        ASSERT_EQ(input.RunFrames(2), 2);
    }

    void Click(ScriptedInput& input, const char* window, const char* page, const char* name)
    {
        ClickAt(input, input.frame, window, page, name);
        ASSERT_EQ(input.RunFrames(4), 4);
    }

    // A little play between reloads, varied by cycle: walking, module keys
    // opening tool windows, loading and firing, the debug keys, an end
    // screen and its own Restart, a sub-menu of the pause menu.
    void Play(ScriptedInput& input, int cycle)
    {
        Press(input, GLFW_KEY_ESCAPE);
        ASSERT_FALSE(Frame().paused) << "cycle " << cycle;
        if (IsWindowOpen("MainMenuWindow")) {
            Click(input, "MainMenuWindow", "MainMenu", "StartButton");
            ASSERT_TRUE(IsWindowOpen("GameWindow")) << "cycle " << cycle;
        }
        switch (cycle % 4) {
        case 0:
            HoldKey(input, GLFW_KEY_RIGHT, 8);
            Press(input, GLFW_KEY_2);
            EXPECT_TRUE(IsWindowOpen("EMFWindow"));
            break;
        case 1:
            Press(input, GLFW_KEY_3);
            EXPECT_TRUE(IsWindowOpen("EMPWindow"));
            Press(input, GLFW_KEY_R);
            Press(input, GLFW_KEY_F);
            HoldKey(input, GLFW_KEY_D, 5);
            break;
        case 2:
            Press(input, GLFW_KEY_I);
            Press(input, GLFW_KEY_C);
            HoldKey(input, GLFW_KEY_UP, 5);
            Press(input, GLFW_KEY_1);
            break;
        case 3:
            Press(input, GLFW_KEY_H);
            EXPECT_TRUE(IsWindowOpen("LoseScreenWindow"));
            Click(input, "LoseScreenWindow", "LoseScreen", "RestartButton");
            EXPECT_TRUE(IsWindowOpen("GameWindow"));
            break;
        }
        Press(input, GLFW_KEY_ESCAPE);
        ASSERT_TRUE(Frame().paused) << "cycle " << cycle;
        if (cycle % 8 == 3) {
            // Options over the pause menu; Escape closes it again.
            Click(input, "PauseMenuWindow", "PauseMenu", "OptionsButton");
            EXPECT_TRUE(IsWindowOpen("OptionMenuWindow"));
            Press(input, GLFW_KEY_ESCAPE);
            EXPECT_FALSE(IsWindowOpen("OptionMenuWindow"));
        }
    }

    int reloads = 0;
};

TEST_F(RepeatedRestartTest, AHundredReloadsThroughThePauseMenuLeaveEveryPointerLiveAndMemoryFlat)
{
    LoadSceneText(SceneWithPauseRestart());
    OpenMainMenu();
    SetLogObserver([this](int, const std::string& message) {
        if (message == kReloadMarker)
            ++reloads;
    });
    ScriptedInput input(kLevelFrame);
    // Start, then pause: the state every cycle leaves.
    Click(input, "MainMenuWindow", "MainMenu", "StartButton");
    Press(input, GLFW_KEY_ESCAPE);
    ASSERT_TRUE(Frame().paused);
    const Reference ref = TakeReference();
    ASSERT_TRUE(ref.windowCameras.count("GameWindow"));
    ASSERT_TRUE(ref.filledSlots.count("player") && ref.filledSlots.count("battery slot"));

    const std::set<int> sampled = {1, 5, 10, 25, 50, 100};
    std::map<int, long> rss;
    for (int cycle = 1; cycle <= kReloads; ++cycle) {
        SCOPED_TRACE("reload " + std::to_string(cycle));
        ClickAt(input, input.frame, "PauseMenuWindow", "PauseMenu", "RestartButton");
        ASSERT_TRUE(RunUntilReloaded(input, 4)) << "the click on Restart reloaded nothing";
        ASSERT_FALSE(Frame().restartRequested);
        EXPECT_TRUE(ActionList().empty()) << "actions of the gone scene";
        ExpectAllLive(ref, false);
        ASSERT_EQ(input.RunFrames(3), 3);
        ExpectAllLive(ref, true);
        if (HasFatalFailure() || testing::Test::HasFailure())
            return;
        if (sampled.count(cycle)) {
            rss[cycle] = ResidentKiB();
            std::printf("[ reloads ] %3d: VmRSS %ld KiB\n", cycle, rss[cycle]);
            std::fflush(stdout);
        }
        if (cycle < kReloads)
            Play(input, cycle);
        if (HasFatalFailure())
            return;
    }
    ASSERT_EQ(reloads, kReloads);
    // Pictures, shaders and fonts stay cached from the first load; once the
    // allocators hold what one scene needs, later reloads reuse it.
    if (kAddressSanitizer)
        return;
    EXPECT_LE(rss[100], rss[10] + kRssMarginKiB)
        << "resident memory grew from " << rss[10] << " KiB at reload 10 to " << rss[100] << " KiB at reload 100";
}

} // namespace
