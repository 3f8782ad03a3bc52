// The level the game ships: every reference of its modules, doors, exits and
// hints finds its entity, and the hint windows show their pictures at whole
// screen pixels per texel on 720 and 1080 lines.
#include <algorithm>
#include <fstream>
#include <set>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameTestSupport.h"
#include "app/Application.h"
#include "ecs/EntityRegistry.h"
#include "ecs/SceneLoader.h"
#include "game/ModuleManagerComponent.h"
#include "game/NextLevelColliderComponent.h"
#include "game/NextModuleColliderComponent.h"
#include "game/PopUpColliderComponent.h"
#include "game/PopUpManager.h"
#include "game/PopUpWindowComponent.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "support/LogCapture.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowComponent.h"

using namespace gametest;

namespace {

// Fixture for the level file the game ships, kSceneFile; unlike the pop-up tests it loads that
// file rather than a scene built in code.
class ShippedLevelTest : public GameSceneTest {
protected:
    // Puts the screen size override back to {0, 0} before the base teardown, so a size set by the
    // pixels-per-texel test does not carry into later tests.
    void TearDown() override
    {
        SetScreenSizeOverride({0, 0});
        GameSceneTest::TearDown();
    }
    // ASSERT_TRUE inside a void helper leaves only the helper, so the calling test carries on
    // after a failed load and then fails on the missing entities.
    void Load()
    {
        std::string error;
        ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    }
    // Collects every component of type T, walking each root and then its children depth first, so
    // parents come before their children and roots keep their scene order; the std::function lets
    // the lambda call itself.
    template <class T>
    static std::vector<T*> All()
    {
        std::vector<T*> out;
        std::function<void(Entity*)> visit = [&](Entity* e) {
            if (T* c = GetComponent<T>(e))
                out.push_back(c);
            for (Entity* child : e->children)
                visit(child);
        };
        for (Entity* root : CurrentScene().rootEntities)
            visit(root);
        return out;
    }
};

// Reads the raw JSON rather than the loaded scene, so a reference whose entity failed to load, or
// was never written, still shows up.
TEST_F(ShippedLevelTest, EveryReferenceIdInTheFileNamesAnEntityOfTheFile)
{
    std::ifstream in(kSceneFile);
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::set<uint32_t> ids;
    std::vector<std::pair<std::string, uint32_t>> references;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& e) {
        ids.insert(e["ReferenceID"].get<uint32_t>());
        // Any numeric component key longer than two characters ending in "ID" counts as a
        // reference, e.g. "windowReferenceID": 110 on HintTrigger1 is recorded as
        // "HintTrigger1.windowReferenceID" naming 110.
        for (const auto& component : e["Components"])
            for (const auto& [key, value] : component.items())
                if (key.size() > 2 && (key.ends_with("ID") || key.ends_with("ReferenceID")) && value.is_number())
                    references.push_back({e["EntityName"].get<std::string>() + "." + key, value.get<uint32_t>()});
        for (const auto& child : e["Children"])
            visit(child);
    };
    for (const auto& e : doc["Entities"])
        visit(e);
    // A lower bound on the references found, so that a scan matching no keys at all cannot pass
    // unnoticed.
    EXPECT_GT(references.size(), 30u);
    for (const auto& [where, id] : references)
        EXPECT_TRUE(ids.count(id)) << where << " names " << id;
}

TEST_F(ShippedLevelTest, ModulesDoorsExitsAndHintsFindWhatTheyName)
{
    // The capture starts before the load and the main menu, so any warning or error either of them
    // logs fails the test.
    LogCapture log;
    Load();
    OpenMainMenu(); // as start-up does: the player waits for Start
    for (const LoggedLine& line : log.Lines())
        EXPECT_EQ(line.level, LOG_LEVEL_LOG) << line.message;

    // Modules 1 to 3 must be root entities with a spawn point and a pop-up manager as a direct
    // child, and only module 1 starts active.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ModuleManagerComponent* manager = GetModuleManager(n);
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->entity->name, "Module" + std::to_string(n));
        EXPECT_EQ(manager->entity->parent, nullptr) << "a root";
        EXPECT_EQ(manager->entity->ActiveSelf, n == 1);
        ASSERT_NE(manager->playerSpawnPosition, nullptr);
        PopUpManager* popups = GetPopUpManager(n);
        ASSERT_NE(popups, nullptr);
        EXPECT_EQ(popups->entity->parent, manager->entity);
    }
    Entity* player = FindEntity("PlayerCharacter");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->parent, nullptr) << "the player goes from module to module";

    // Each door names a module by entity name; that entity must carry a module manager and must
    // hold the door among its descendants.
    const auto doors = All<NextLevelColliderComponent>();
    EXPECT_GE(doors.size(), 5u);
    for (NextLevelColliderComponent* door : doors) {
        SCOPED_TRACE(door->entity->name);
        Entity* grid = FindEntity(door->moduleName);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(HasComponent<ModuleManagerComponent>(grid));
        EXPECT_NE(FindEntityInChildren(door->entity->name, grid), nullptr) << "moves its own module";
        EXPECT_EQ(door->audioClip, "RoomWhoosh");
    }
    const auto exits = All<NextModuleColliderComponent>();
    ASSERT_EQ(exits.size(), 2u);
    for (NextModuleColliderComponent* exit : exits) {
        SCOPED_TRACE(exit->entity->name);
        EXPECT_NE(FindEntity(exit->currentModuleName), nullptr);
        EXPECT_NE(FindEntity(exit->nextModuleName), nullptr);
        EXPECT_NE(FindEntityInChildren(exit->entity->name, FindEntity(exit->currentModuleName)), nullptr);
    }

    // After one update, each hint trigger must have reached a window entity with a game window and
    // a camera, and the window must start closed.
    Step();
    size_t hints = 0;
    for (PopUpColliderComponent* trigger : All<PopUpColliderComponent>()) {
        SCOPED_TRACE(trigger->entity->name);
        ASSERT_NE(trigger->window, nullptr);
        ASSERT_NE(trigger->window->window, nullptr);
        EXPECT_NE(trigger->window->camera, nullptr);
        EXPECT_FALSE(trigger->window->window->isOpen);
        // Its window lies below its own module's pop-up manager, which collects it.
        Entity* module = trigger->entity;
        while (module->parent)
            module = module->parent;
        PopUpManager* manager = GetPopUpManager(GetComponent<ModuleManagerComponent>(module)->module);
        const auto below = GetWindowComponentsInChildren(manager->entity);
        EXPECT_NE(std::find(below.begin(), below.end(), trigger->window), below.end());
        ++hints;
    }
    EXPECT_GE(hints, 10u);
}

TEST_F(ShippedLevelTest, HintWindowsShowTheirPicturesAtWholePixelsPerTexel)
{
    struct Screen {
        glm::ivec2 size;
        int pixelsPerTexel;
    };
    // A picture of 200 by 100 texels is expected in a window of 400 by 200 pixels on 720 lines and
    // of 600 by 300 pixels on 1080 lines.
    for (const Screen& screen : {Screen{{1280, 720}, 2}, Screen{{1920, 1080}, 3}}) {
        SCOPED_TRACE(screen.size.y);
        // The scene is cleared and the override set before loading, so the windows are built at
        // the screen size under test.
        ClearScene();
        SetScreenSizeOverride(screen.size);
        Load();
        int checked = 0;
        for (PopUpWindowComponent* hint : All<PopUpWindowComponent>()) {
            WindowComponent* window = GetComponent<WindowComponent>(hint->entity);
            ASSERT_NE(window, nullptr) << hint->entity->name;
            // The picture is found by the window's entity name with "Picture" appended.
            Entity* picture = FindEntity(hint->entity->name + "Picture");
            ASSERT_NE(picture, nullptr) << hint->entity->name;
            const glm::ivec2 texels = GetComponent<SpriteComponent>(picture)->GetTexture()->size;
            EXPECT_EQ(window->window->pixelSize, texels * screen.pixelsPerTexel) << hint->entity->name;
            // The picture fills the window: the camera looks at its centre.
            const glm::vec4 at = window->window->WorldToWindow(picture->transform.WorldPosition());
            EXPECT_NEAR(at.x, 0.0f, 1e-3f) << hint->entity->name;
            EXPECT_NEAR(at.y, 0.0f, 1e-3f) << hint->entity->name;
            ++checked;
        }
        EXPECT_GE(checked, 10);
    }
}

} // namespace
