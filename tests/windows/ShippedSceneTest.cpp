// The scene the game ships: it loads without a warning or an error, holds the
// windows and entities start-up needs, and start-up leaves only the main menu open.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "display/MainWindow.h"
#include "ecs/SceneLoader.h"
#include "render/Sprite.h"
#include "render/VoronoiCrackPost.h"
#include "support/LogCapture.h"
#include "windows/WindowComponent.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// Adds nothing to WindowSceneTest, so these tests get that fixture's set-up and tear-down under
// their own suite name.
class ShippedSceneTest : public WindowSceneTest {};

TEST_F(ShippedSceneTest, LoadsCleanlyAndStartUpOpensOnlyTheMainMenu)
{
    // The capture starts before the scene is read, so it holds every line logged by loading and by
    // start-up.
    LogCapture log;
    std::string error;
    ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    // The log check below runs only after start-up, so a warning or error from either loading or
    // opening the menu fails the test and prints its message.
    OpenMainMenu();
    for (const LoggedLine& line : log.Lines())
        EXPECT_EQ(line.level, LOG_LEVEL_LOG) << line.message;

    GameWindowManager& manager = GameWindowManager::Get();
    GameWindow* menu = manager.FindWindow("MainMenuWindow");
    GameWindow* game = manager.FindWindow("GameWindow");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(game, nullptr);
    // The menu must be first in the manager's window list, not just present.
    EXPECT_EQ(manager.windows.front(), menu);
    // For every window, being open must equal being the menu, so any other window left open fails;
    // each must also have a camera.
    for (GameWindow* window : manager.windows) {
        EXPECT_EQ(window->isOpen, window == menu) << window->name;
        EXPECT_NE(window->camera, nullptr) << window->name;
    }
    EXPECT_FALSE(menu->cameraFollowsWindow);
    EXPECT_TRUE(game->cameraFollowsWindow);

    Entity* player = FindEntity("PlayerCharacter");
    ASSERT_NE(player, nullptr);
    // The player starts inactive, yet its sprite must already hold a texture.
    EXPECT_FALSE(player->ActiveSelf);
    SpriteComponent* sprite = GetComponent<SpriteComponent>(player);
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->GetTexture(), nullptr);
}

TEST_F(ShippedSceneTest, TheGameWindowCarriesTheScreenCrackUncracked)
{
    std::string error;
    ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    const WindowComponent* cracked = CrackedWindowComponent();
    ASSERT_NE(cracked, nullptr);
    EXPECT_EQ(cracked->windowName, "GameWindow");
    ASSERT_NE(cracked->crackEffect, nullptr);
    // The component's crack effect must be the same object as the first crack effect on the main
    // window, not a copy.
    EXPECT_EQ(cracked->crackEffect, FirstCrackEffect(GetMainWindow()));
    EXPECT_FALSE(cracked->crackEffect->IsEnabled());
}

TEST_F(ShippedSceneTest, EverySpriteFindsItsPictureAndTheMenuCameraSeesTheTitle)
{
    std::string error;
    ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    int sprites = 0;
    // A std::function, not a plain lambda, because the walk calls itself through the captured
    // reference to reach children at any depth.
    std::function<void(Entity*)> visit = [&](Entity* entity) {
        if (SpriteComponent* sprite = GetComponent<SpriteComponent>(entity)) {
            ++sprites;
            EXPECT_NE(sprite->GetTexture(), nullptr) << entity->name;
        }
        for (Entity* child : entity->children)
            visit(child);
    };
    for (Entity* root : CurrentScene().rootEntities)
        visit(root);
    // More than three sprites shows the walk went past a handful of roots.
    EXPECT_GT(sprites, 3);

    GameWindow* menu = GameWindowManager::Get().FindWindow("MainMenuWindow");
    Entity* title = FindEntity("Title_Gloomcatcher");
    ASSERT_NE(title, nullptr);
    // A title centred near x = 0 and with y between 0.3 and 1.0 lies in the upper half of the
    // menu's view.
    const glm::vec4 at = menu->WorldToWindow(title->transform.WorldPosition());
    EXPECT_LT(std::abs(at.x), 0.1f);
    EXPECT_GT(at.y, 0.3f); // in the upper part of the menu
    EXPECT_LT(at.y, 1.0f);
}

TEST_F(ShippedSceneTest, AMissingMenuOrPlayerIsReportedAndStartUpGoesOn)
{
    LogCapture log;
    // No scene is loaded, only a 16 x 16 window named "Other", so start-up finds neither the menu
    // nor the player and must warn once for each.
    MakeWindow("Other", 16, 16);
    OpenMainMenu();
    EXPECT_EQ(log.Count("The scene has no window \"MainMenuWindow\"; no menu is shown.", LOG_LEVEL_WARNING), 1);
    EXPECT_EQ(log.Count("The scene has no entity \"PlayerCharacter\".", LOG_LEVEL_WARNING), 1);
    EXPECT_FALSE(GameWindowManager::Get().FindWindow("Other")->isOpen);
}

} // namespace

namespace {

TEST_F(ShippedSceneTest, TheGameWindowLooksAtTheRoomWithThePlayerOnItsSpawnPad)
{
    // The screen size is fixed before loading, because the window's pixel size comes from it.
    SetScreenSizeOverride({1920, 1080});
    std::string error;
    ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
    GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    ASSERT_NE(game, nullptr);
    // 328 x 200 texels at 3 pixels a texel: a whole room of 20 x 12 tiles and a quarter tile round it.
    EXPECT_EQ(game->pixelSize, glm::ivec2(984, 600));
    Entity* player = FindEntity("PlayerCharacter");
    ASSERT_NE(player, nullptr);

    // 48 pixels per unit; the player stands 6.5 units left of and 3.5 above
    // the window's centre.
    const glm::ivec2 playerPixel(492 - 312, 300 + 168);
    // Renders the game window with the player on or off, writes the picture to test-output, and
    // returns the pixel at the player's place and the one at the centre.
    auto render = [&](bool playerActive, const char* file) {
        player->SetActive(playerActive);
        const GLuint image = GameWindowManager::Get().RenderWindowContent(*game)->id;
        std::filesystem::create_directories("test-output");
        SavePng(std::string("test-output/") + file, ReadPixels(image, 0, 0, 984, 600), 984, 600);
        return std::pair{ReadPixel(image, playerPixel.x, playerPixel.y), ReadPixel(image, 492, 300)};
    };
    // The same frame is drawn without and then with the player, so only the player can make the
    // two pixels at its place differ.
    const auto [floor, centre] = render(false, "game-window-empty.png");
    const auto [hunter, centreAgain] = render(true, "game-window-player.png");
    EXPECT_EQ(centre.a, 255); // the room's tiles fill the middle
    EXPECT_EQ(centre, centreAgain);
    EXPECT_NE(hunter, floor) << "no player at pixel " << playerPixel.x << "," << playerPixel.y;
}

} // namespace
