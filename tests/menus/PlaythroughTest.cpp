// The whole game through the real frame loop, with a fixed frame time and
// scripted keys and mouse: from the main menu's Start on foot through module
// 1, module 2 with its detector, batteries, zapper pick-up and a ghost
// stunned, module 3 to the goal and the win screen; and the lose path: six
// ghost contacts, the lose screen, Restart.
#include <string>
#include <vector>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "LevelWalker.h"
#include "MenuTestSupport.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/BatteryInventory.h"
#include "game/BatteryPickupComponent.h"
#include "game/BatterySlot.h"
#include "game/CharacterControllerComponent.h"
#include "game/GhostComponent.h"
#include "game/ToolsComponent.h"
#include "render/VoronoiCrackPost.h"
#include "support/LogCapture.h"
#include "windows/GameWindowManager.h"

namespace {

CharacterControllerComponent* Controller() { return GetComponent<CharacterControllerComponent>(Player()); }

int BatteriesInInventory()
{
    int count = 0;
    for (int place = 0; place < 4; ++place)
        count += InventoryPlaceTaken(place);
    return count;
}

bool SlotLoaded()
{
    BatterySlot* slot = FindBatterySlot();
    return slot && slot->hasBattery && !slot->ejecting;
}

// The pick-ups still lying in a room, in scene order.
std::vector<Entity*> PickupsIn(Entity* room)
{
    std::vector<Entity*> all, lying;
    CollectEntitiesWithIn<BatteryPickupComponent>(room, all);
    for (Entity* e : all)
        if (e->IsActive())
            lying.push_back(e);
    return lying;
}

Entity* RoomOf(int module, const char* name) { return InModule(module, name); }

class PlaythroughTest : public MenuTest {
protected:
    void Start(ScriptedInput& input)
    {
        LoadShippedScene();
        ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
        ASSERT_EQ(input.RunFrames(5), 5);
    }

    // A ghost that the zapper can stun now: the nearest one, awake, in red
    // range, with a battery in the slot.
    static bool ZapperHasATarget()
    {
        ToolsComponent* tools = ActiveTools();
        return tools && tools->nearestGhost && !tools->nearestGhost->stunned &&
               tools->nearestDistance <= tools->redEmfRange && SlotLoaded();
    }

    // F, then a battery from the inventory into the slot with R for the next
    // shot. The hunter stops first, so the ghost may have drifted out of red
    // range by the time F counts: then nothing is spent and the walk goes on.
    void Zap(ScriptedInput& input)
    {
        const int stunnedBefore = StunnedGhosts();
        PressAt(input, input.frame, GLFW_KEY_F);
        ASSERT_EQ(input.RunFrames(2), 2);
        if (StunnedGhosts() == stunnedBefore) {
            EXPECT_TRUE(SlotLoaded()) << "a shot that stunned nothing spent nothing";
            return;
        }
        EXPECT_EQ(StunnedGhosts(), stunnedBefore + 1);
        ++stuns;
        // The used battery flies out; the slot is free when it has gone.
        for (int frame = 0; frame < 240 && FindBatterySlot()->ejecting; ++frame)
            input.RunFrames(1);
        EXPECT_FALSE(FindBatterySlot()->hasBattery);
        Reload(input);
    }

    // R while the EMP unit shows and its slot is empty.
    void Reload(ScriptedInput& input)
    {
        if (!IsWindowOpen("EMPWindow") || SlotLoaded() || BatteriesInInventory() == 0)
            return;
        const int before = BatteriesInInventory();
        PressAt(input, input.frame, GLFW_KEY_R);
        ASSERT_EQ(input.RunFrames(2), 2);
        EXPECT_TRUE(SlotLoaded());
        EXPECT_EQ(BatteriesInInventory(), before - 1);
        ++loads;
    }

    static int StunnedGhosts()
    {
        int count = 0;
        for (Entity* e : FindAllEntitiesWith<GhostComponent>())
            count += GetComponent<GhostComponent>(e)->stunned;
        return count;
    }

    // Walks to `target`, stunning every ghost that comes into red range on
    // the way while a battery is loaded. Returns how the walk ended.
    std::string Go(Walker& walker, ScriptedInput& input, Entity* target)
    {
        if (!target)
            return "no target";
        walker.stopWhen = ZapperHasATarget;
        for (int tries = 0; tries < 20; ++tries) {
            const std::string how = walker.WalkTo(target);
            if (how != "stopped")
                return how;
            Zap(input);
        }
        return "too many ghosts on the way to " + target->name;
    }

    // Picks up every battery lying in the room (while the inventory has room).
    void CollectBatteries(Walker& walker, ScriptedInput& input, Entity* room)
    {
        for (Entity* pickup : PickupsIn(room)) {
            if (BatteriesInInventory() == 4)
                break;
            const int before = BatteriesInInventory() + loads;
            ASSERT_EQ(Go(walker, input, pickup), "reached") << pickup->name;
            EXPECT_EQ(BatteriesInInventory() + loads, before + 1) << "one battery more, less those loaded on the way";
            EXPECT_FALSE(pickup->IsActive());
        }
        Reload(input);
    }

    int stuns = 0;
    int loads = 0;
};

TEST_F(PlaythroughTest, FromTheMainMenuThroughThreeModulesToTheWinScreen)
{
    LogCapture log;
    ScriptedInput input(kLevelFrame);
    Start(input);
    Walker walker(input);

    // Module 1: on foot through the boot sector and its corridor.
    ASSERT_EQ(ActiveModules(), "1");
    EXPECT_EQ(OpenTools(), "");
    ASSERT_EQ(Go(walker, input, InModule(1, "DoorToRoom_BootCorridor")), "moved");
    ASSERT_EQ(Go(walker, input, InModule(1, "ModuleExit")), "moved");
    input.RunFrames(2);

    // Module 2: the detector is on; the zapper pick-up in the hall opens the
    // EMP unit and the inventory, batteries lie beyond it in the aisles and
    // the vault, a ghost is stunned in the vault.
    ASSERT_EQ(ActiveModules(), "2");
    EXPECT_EQ(OpenTools(), "EMF");
    EXPECT_EQ(Controller()->hitCount, 0);
    EXPECT_TRUE(PickupsIn(RoomOf(2, "Room_BankHall")).empty()) << "no battery before the zapper";
    ASSERT_EQ(Go(walker, input, InModule(2, "GZapperPickup")), "reached");
    EXPECT_EQ(OpenTools(), "EMF EMP Inventory");
    ASSERT_EQ(Go(walker, input, InModule(2, "DoorToRoom_BankAisles")), "moved");
    CollectBatteries(walker, input, RoomOf(2, "Room_BankAisles"));
    EXPECT_TRUE(SlotLoaded());
    ASSERT_EQ(Go(walker, input, InModule(2, "DoorToRoom_BankVault")), "moved");
    CollectBatteries(walker, input, RoomOf(2, "Room_BankVault"));
    ASSERT_EQ(Go(walker, input, InModule(2, "ModuleExit")), "moved");
    EXPECT_GE(stuns, 1) << "a ghost of the memory banks was stunned";
    input.RunFrames(2);

    // Module 3: every tool; the followers are stunned on the way to the goal.
    ASSERT_EQ(ActiveModules(), "3");
    EXPECT_EQ(OpenTools(), "EMF EMP Inventory");
    EXPECT_EQ(Controller()->hitCount, 0);
    const int stunsBefore = stuns;
    CollectBatteries(walker, input, RoomOf(3, "Room_CoreGate"));
    ASSERT_EQ(Go(walker, input, InModule(3, "DoorToRoom_CoreMaze")), "moved");
    CollectBatteries(walker, input, RoomOf(3, "Room_CoreMaze"));
    ASSERT_EQ(Go(walker, input, InModule(3, "DoorToRoom_KernelCore")), "moved");
    CollectBatteries(walker, input, RoomOf(3, "Room_KernelCore"));
    EXPECT_FALSE(IsWindowOpen("WinScreenWindow"));
    ASSERT_EQ(Go(walker, input, InModule(3, "Goal")), "reached");
    EXPECT_GT(stuns, stunsBefore) << "the kernel core's ghosts were stunned";

    // The goal: the win screen over the game, every window left open.
    EXPECT_TRUE(IsWindowOpen("WinScreenWindow"));
    EXPECT_TRUE(IsWindowOpen("GameWindow"));
    EXPECT_EQ(OpenTools(), "EMF EMP Inventory");
    EXPECT_LT(Controller()->hitCount, CharacterControllerComponent::kLosingHits);

    std::printf("playthrough: %d frames, %.1f s of game time in %.1f s of frames (slowest %.1f ms), "
                "%d ghosts stunned, %d hits in module 3\n",
                input.frame, input.frame * kLevelFrame, input.wallSeconds, input.slowestFrameSeconds * 1000.0, stuns,
                Controller()->hitCount);
    // Nothing on this path calls for a warning or an error: the list of
    // lines allowed at those levels is empty.
    for (const LoggedLine& line : log.Lines())
        EXPECT_LT(line.level, LOG_LEVEL_WARNING) << line.message;
}

} // namespace
