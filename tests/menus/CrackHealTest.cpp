// The shipped game window carries the screen crack: the hunter's hits crack
// the main window in the real frame loop, and entering a module, by the keys
// 1 to 3 or through a module's exit, heals it through the effect itself.
#include <string>

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "render/VoronoiCrackPost.h"
#include "windows/WindowComponent.h"

namespace {

class CrackHealTest : public MenuTest {
protected:
    void TearDown() override
    {
        MenuTest::TearDown();
        if (MainWindowExists())
            if (VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow())) {
                crack->SetEnabled(false);
                crack->SetCrackProgress(0.0f);
            }
    }

    // The shipped scene, Start clicked; the crack its game window drives.
    VoronoiCrackPost* StartShippedGame(ScriptedInput& input)
    {
        LoadShippedScene();
        const WindowComponent* cracked = CrackedWindowComponent();
        EXPECT_NE(cracked, nullptr);
        if (!cracked)
            return nullptr;
        EXPECT_EQ(cracked->windowName, "GameWindow");
        EXPECT_EQ(cracked->crackEffect, FirstCrackEffect(GetMainWindow()));
        ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
        EXPECT_EQ(input.RunFrames(5), 5);
        return cracked->crackEffect;
    }
    static CharacterControllerComponent* Controller()
    {
        return GetComponent<CharacterControllerComponent>(FindEntity("PlayerCharacter"));
    }
    // Three hits, as the cracked window shows them on the next frame.
    static void HitThreeTimes(ScriptedInput& input, VoronoiCrackPost* crack)
    {
        Controller()->hitCount = 3;
        ASSERT_EQ(input.RunFrames(1), 1);
        ASSERT_TRUE(crack->IsEnabled());
        ASSERT_FLOAT_EQ(crack->crackProgress, 0.6f);
    }
    static void ExpectHealed(VoronoiCrackPost* crack)
    {
        EXPECT_EQ(Controller()->hitCount, 0);
        EXPECT_EQ(crack->crackProgress, 0.0f);
        EXPECT_FALSE(crack->IsEnabled()) << "the chain skips an uncracked screen";
    }
};

TEST_F(CrackHealTest, TheModuleKeysHealTheCrackOfTheShippedGameWindow)
{
    ScriptedInput input;
    VoronoiCrackPost* crack = StartShippedGame(input);
    ASSERT_NE(crack, nullptr);
    EXPECT_FALSE(crack->IsEnabled());

    const std::pair<int, const char*> keys[] = {{GLFW_KEY_2, "Module2"}, {GLFW_KEY_3, "Module3"}, {GLFW_KEY_1, "Module1"}};
    for (const auto& [key, module] : keys) {
        SCOPED_TRACE(module);
        HitThreeTimes(input, crack);
        PressAt(input, input.frame, key);
        ASSERT_EQ(input.RunFrames(3), 3);
        EXPECT_TRUE(FindEntity(module)->IsActive());
        ExpectHealed(crack);
    }
}

TEST_F(CrackHealTest, AModulesExitHealsTheCrack)
{
    ScriptedInput input;
    VoronoiCrackPost* crack = StartShippedGame(input);
    ASSERT_NE(crack, nullptr);
    HitThreeTimes(input, crack);

    Entity* exit = FindEntityInChildren("ModuleExit", FindEntity("Module1"));
    ASSERT_NE(exit, nullptr);
    FindEntity("PlayerCharacter")->transform.SetWorldPosition(exit->transform.WorldPosition());
    ASSERT_EQ(input.RunFrames(3), 3);
    EXPECT_TRUE(FindEntity("Module2")->IsActive());
    ExpectHealed(crack);
}

} // namespace
