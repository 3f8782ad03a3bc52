// The main window's effects take their GPU storage when the scene is up, not
// in the middle of play: in the real frame loop with the shipped scene, five
// hits with a shock wave running over each crack (both ping-pong images in
// use) keep the very textures and storage sizes there were before the first
// hit, and make none of the attachments no effect draws.
#include <string>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "game/CharacterControllerComponent.h"
#include "render/Framebuffer.h"
#include "render/VoronoiCrackPost.h"
#include "windows/EmpWave.h"
#include "windows/WindowsState.h"

namespace {

glm::ivec2 StorageSize(const Texture* texture)
{
    glm::ivec2 size{0, 0};
    glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_WIDTH, &size.x);
    glGetTextureLevelParameteriv(texture->id, 0, GL_TEXTURE_HEIGHT, &size.y);
    return size;
}

// What the main chain holds: each texture's name and storage size.
struct Storage {
    uint32_t images[2] = {};
    glm::ivec2 imageSizes[2];
    uint32_t table = 0;
    glm::ivec2 tableSize{0, 0};
};

class EffectStorageTest : public MenuTest {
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

    static Storage Held(VoronoiCrackPost& crack)
    {
        Storage held;
        MainWindow& main = GetMainWindow();
        for (int i = 0; i < 2; ++i) {
            Texture* image = main.pingPong[i]->FindTexture(Framebuffer::Color0);
            EXPECT_NE(image, nullptr) << "ping-pong image " << i << " not made";
            if (!image)
                continue;
            held.images[i] = image->id;
            held.imageSizes[i] = StorageSize(image);
            for (auto unused : {Framebuffer::Color1, Framebuffer::Color2, Framebuffer::Depth})
                EXPECT_EQ(main.pingPong[i]->FindTexture(unused), nullptr) << "ping-pong " << i << " made " << unused;
        }
        EXPECT_NE(crack.ShardTable(), nullptr) << "no shard table";
        if (crack.ShardTable()) {
            held.table = crack.ShardTable()->id;
            held.tableSize = StorageSize(crack.ShardTable());
        }
        return held;
    }
};

TEST_F(EffectStorageTest, HitsAndShockWavesTakeNoNewStorage)
{
    ScriptedInput input;
    LoadShippedScene();
    ClickAt(input, 1, "MainMenuWindow", "MainMenu", "StartButton");
    ASSERT_EQ(input.RunFrames(5), 5);
    VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
    ASSERT_NE(crack, nullptr);
    EXPECT_FALSE(crack->IsEnabled());

    const glm::ivec2 screen = GetMainWindow().framebuffer->size;
    const Storage before = Held(*crack);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(before.imageSizes[i], screen);
    const glm::ivec2 tiles = (screen + VoronoiCrackPost::kTileSize - 1) / VoronoiCrackPost::kTileSize;
    EXPECT_EQ(before.tableSize, glm::ivec2(tiles.x, tiles.y * VoronoiCrackPost::kReservedTableLayers));

    auto* controller = GetComponent<CharacterControllerComponent>(FindEntity("PlayerCharacter"));
    ASSERT_NE(controller, nullptr);
    for (int hits = 1; hits <= 5; ++hits) {
        SCOPED_TRACE(std::to_string(hits) + " hits");
        controller->hitCount = hits;
        StartEmpWave();
        bool both = false;
        for (int frame = 0; frame < 30; ++frame) {
            ASSERT_EQ(input.RunFrames(1), 1);
            both = both || (crack->IsEnabled() && Windows().EmpWaveRunning);
        }
        EXPECT_TRUE(both) << "the wave never ran over the crack";
        EXPECT_FLOAT_EQ(crack->crackProgress, hits / 5.0f);
        const Storage after = Held(*crack);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(after.images[i], before.images[i]);
            EXPECT_EQ(after.imageSizes[i], before.imageSizes[i]);
        }
        EXPECT_EQ(after.table, before.table);
        EXPECT_EQ(after.tableSize, before.tableSize);
    }
}

} // namespace
