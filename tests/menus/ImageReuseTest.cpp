// Keeping window images and composed frames must never change what is shown:
// one scripted session of the shipped game through the real frame loop, drawn
// with image reuse off and on, presents the same bytes in every frame. The
// session holds the changes a too-eager reuse would miss: a hovered button, a
// colour-only change, a texture swapped as an animation frame would, a text
// edit, a sprite nudged, a window moved by one pixel, dragged, opened, brought
// to the front and closed, the crack, the start of the game, module 3 with the
// hunter walking and its
// ghosts awake, an EMP wave, the windows restacked after it, and the pause
// menu. Drawing in full also clears the whole main target, where composing
// clears only what the desktop does not cover. A change whose mark is lost
// must make the comparison fail.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "base/ChangeMarks.h"
#include "base/Context.h"
#include "base/FrameState.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/ModuleManagerComponent.h"
#include "platform/Input.h"
#include "render/DrawSignature.h"
#include "render/Sprite.h"
#include "render/RenderEvents.h"
#include "render/VoronoiCrackPost.h"
#include "render/text/TextComponent.h"
#include "windows/EmpWave.h"
#include "windows/WindowsState.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowInput.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSessionFrames = 420;

// Reads the back buffer right after the frame was presented (event polling
// comes between the present and the swap) and keeps a hash of its bytes.
class RecordingInput : public ScriptedInput {
public:
    using ScriptedInput::ScriptedInput;
    void PollEvents() override
    {
        ScriptedInput::PollEvents();
        std::string pixels(static_cast<size_t>(kTestWindowWidth) * kTestWindowHeight * 4, '\0');
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kTestWindowWidth, kTestWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        frames.push_back(std::hash<std::string_view>{}(pixels));

    }
    std::vector<size_t> frames;
};

// Normalised main-window coordinates to window pixels (origin top left).
glm::vec2 ToPixels(glm::vec2 p)
{
    return {(p.x + 1.0f) * 0.5f * kTestWindowWidth, (1.0f - p.y) * 0.5f * kTestWindowHeight};
}

std::vector<SpriteComponent*> SpritesUnder(const std::string& root)
{
    std::vector<Entity*> found;
    CollectEntitiesWithIn<SpriteComponent>(FindEntity(root), found);
    std::vector<SpriteComponent*> sprites;
    for (Entity* entity : found)
        sprites.push_back(GetComponent<SpriteComponent>(entity));
    return sprites;
}

struct SessionResult {
    std::vector<size_t> frames;
    uint64_t framesKept = 0;
    uint64_t menuImagesDrawn = 0;
    uint64_t gameImagesDrawnInPart = 0;
    uint64_t framesComposedInPart = 0;
};

class ImageReuseTest : public MenuTest {
protected:
    void TearDown() override
    {
        SetImageReuse(true);
        MenuTest::TearDown();
    }

    // The whole session from a freshly loaded scene, every source of chance fixed.
    // `loseMarkAt`: after that frame's scripted change, its marks are dropped,
    // as a change that forgot to mark would leave them.
    SessionResult RunSession(bool reuse, int loseMarkAt = -1)
    {
        ClearScene();
        // Two sessions run in one test: the second starts from rest too.
        Frame() = FrameState{};
        *Ctx().input = InputState(); // as a new run starts
        ResetWindowInput();
        Windows().EmpWaveRunning = false;
        Windows().EmpWaveProgress = kEmpWaveRestProgress;
        std::srand(7);
        Ctx().renderEvents->crackSeed = [] { return 1234u; };
        SetImageReuse(reuse);
        LoadShippedScene();

        GameWindowManager& manager = GameWindowManager::Get();
        const uint64_t keptBefore = manager.framesKept;
        const uint64_t inPartBefore = manager.framesComposedInPart;
        GameWindow* game = manager.FindWindow("GameWindow");
        EXPECT_NE(game, nullptr);
        GameWindow* menu = manager.FindWindow("MainMenuWindow");
        GameWindow* options = manager.FindWindow("OptionMenuWindow");
        EXPECT_NE(menu, nullptr);
        EXPECT_NE(options, nullptr);
        if (!menu || !options)
            return {};
        const uint64_t menuDrawnBefore = menu->keptImage.drawn;
        const uint64_t gameInPartBefore = game ? game->keptImage.drawnInPart : 0;
        std::vector<SpriteComponent*> sprites = SpritesUnder("MainMenu");
        // The background, the title, then the start, options, credits and quit buttons.
        EXPECT_GE(sprites.size(), 5u);
        if (sprites.size() < 5)
            return {};

        // A text on the menu page, changed later.
        Entity* label = CreateEntity("ReuseLabel");
        label->transform.position = sprites[0]->entity->transform.WorldPosition() + glm::vec3(0.0f, 0.3f, 0.5f);
        label->transform.RecalculateTransform();
        TextComponent* text = AddComponent<TextComponent>(label);
        text->renderer.fontSize = 0.5f;
        text->renderer.SetTextUtf8("Ghosts");

        RecordingInput input(kFrame);
        auto at = [&input](int frame, std::function<void()> action) { input.At(frame, std::move(action)); };
        const std::string menuPage = "MainMenu";
        // Hovering a button swaps its picture; leaving swaps it back.
        at(10, [&] {
            const glm::vec2 p = menu->WorldToScreenPixels(PageEntity(menuPage, "StartButton")->transform.WorldPosition());
            input.MoveCursor(p.x, p.y);
        });
        at(16, [&] { input.MoveCursor(2, 2); });
        // Only a uniform changes.
        at(22, [&] { sprites[1]->material.SetVec3("Color", {1.0f, 0.4f, 0.4f}); });
        at(23, [&] { sprites[1]->material.SetFloat("Alpha", 0.9999f); });
        // Another picture in the same slot, as an animation frame does.
        at(28, [&] { sprites[2]->material.SetTexture(sprites[4]->GetTexture()); });
        at(32, [&] { text->renderer.SetTextUtf8("Ghosts!"); });
        // A sprite nudged within its window.
        at(34, [&] {
            Transform& moved = sprites[1]->entity->transform;
            moved.position.x += 0.5f;
            moved.RecalculateTransform();
        });
        // One pixel to the right.
        at(36, [&] { menu->position.x += 2.0f / kTestWindowWidth; });
        // Dragged by its title bar.
        const float titleY = 0.5f * (1.0f - GameWindowManager::topUV) * (menu->relativeSize.y / 2 + 0.86f);
        at(40, [&, titleY] {
            const glm::vec2 p = ToPixels(menu->position + glm::vec2(0.0f, menu->relativeSize.y + titleY));
            input.MoveCursor(p.x, p.y);
            input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
        });
        for (int i = 1; i <= 4; ++i)
            at(41 + i, [&, i, titleY] {
                const glm::vec2 p = ToPixels(menu->position + glm::vec2(0.0f, menu->relativeSize.y + titleY));
                input.MoveCursor(p.x + 3 * i, p.y + i);
            });
        at(47, [&] { input.MouseUp(GLFW_MOUSE_BUTTON_LEFT); });
        at(50, [&] { options->isOpen = true; });
        at(54, [&] { manager.BringToFront(options); });
        at(58, [&] { manager.BringToFront(menu); });
        at(62, [&] { options->isOpen = false; });
        // The crack, deepened, then healed.
        at(66, [] {
            VoronoiCrackPost* crack = FirstCrackEffect(GetMainWindow());
            ASSERT_NE(crack, nullptr);
            crack->SetEnabled(true);
            crack->SetCrackProgress(0.4f);
        });
        at(72, [] { FirstCrackEffect(GetMainWindow())->SetCrackProgress(0.6f); });
        at(78, [] { FirstCrackEffect(GetMainWindow())->SetEnabled(false); });
        at(82, [&] {
            std::erase(CurrentScene().rootEntities, label);
            DestroyEntity(label);
        });
        ClickAt(input, 86, "MainMenuWindow", menuPage, "StartButton");
        at(96, [] { EnterModule(3); });
        // The hunter walks right and back while the ghosts come for him.
        at(100, [&] { input.KeyDown(GLFW_KEY_D); });
        at(130, [&] { input.KeyUp(GLFW_KEY_D); });
        at(131, [&] { input.KeyDown(GLFW_KEY_A); });
        at(150, [&] { input.KeyUp(GLFW_KEY_A); });
        at(160, [] { StartEmpWave(); });
        at(170, [&] { input.KeyDown(GLFW_KEY_W); });
        at(190, [&] { input.KeyUp(GLFW_KEY_W); });
        // The wave has passed by frame 340; the tool windows change places after it.
        const char* tools[] = {"EMFWindow", "GameWindow", "EMPWindow", "InventoryWindow"};
        for (int k = 0; k < 4; ++k)
            at(345 + 8 * k, [&manager, name = tools[k]] { manager.BringToFront(manager.FindWindow(name)); });
        PressAt(input, 382, GLFW_KEY_ESCAPE);
        PressAt(input, 398, GLFW_KEY_ESCAPE);
        if (loseMarkAt >= 0)
            at(loseMarkAt, [] { Ctx().changes->Clear(); });

        EXPECT_EQ(input.RunFrames(kSessionFrames), kSessionFrames);
        return {input.frames, manager.framesKept - keptBefore, menu->keptImage.drawn - menuDrawnBefore,
                game ? game->keptImage.drawnInPart - gameInPartBefore : 0,
                manager.framesComposedInPart - inPartBefore};
    }
};

// The first frame whose bytes differ, or -1.
int FirstDifference(const std::vector<size_t>& a, const std::vector<size_t>& b)
{
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return static_cast<int>(i);
    return a.size() == b.size() ? -1 : static_cast<int>(std::min(a.size(), b.size()));
}

TEST_F(ImageReuseTest, ReuseShowsTheSameBytesAsDrawingEveryFrame)
{
    const SessionResult drawn = RunSession(false);
    ASSERT_EQ(drawn.frames.size(), static_cast<size_t>(kSessionFrames));
    // The session is repeatable at all: two runs without reuse agree.
    EXPECT_EQ(FirstDifference(drawn.frames, RunSession(false).frames), -1);

    // The screenshot covers the main target, so composing leaves out the
    // colour clear, and that is compared too.
    EXPECT_TRUE(DesktopCoversMainTarget());
    const SessionResult kept = RunSession(true);
    EXPECT_EQ(FirstDifference(drawn.frames, kept.frames), -1);
    // Reuse did happen: frames were kept whole and the menu was not drawn every frame.
    EXPECT_GT(kept.framesKept, 0u);
    EXPECT_LT(kept.menuImagesDrawn, 86u);
    // And in part: the hunter's steps drew only around him, and frames were
    // composed only where a window's image changed.
    EXPECT_GT(kept.gameImagesDrawnInPart, 0u);
    EXPECT_GT(kept.framesComposedInPart, 0u);
    EXPECT_EQ(drawn.framesKept, 0u);
    EXPECT_EQ(drawn.framesComposedInPart, 0u);
}

TEST_F(ImageReuseTest, AChangeThatLosesItsMarkShowsStalePixels)
{
    const SessionResult drawn = RunSession(false);
    ASSERT_EQ(drawn.frames.size(), static_cast<size_t>(kSessionFrames));
    // A colour-only change, a texture swapped in a slot, a nudged sprite.
    for (int frame : {22, 28, 34}) {
        SCOPED_TRACE(frame);
        // The stale picture shows as soon as that frame is presented.
        const int first = FirstDifference(drawn.frames, RunSession(true, frame).frames);
        EXPECT_GE(first, frame);
        EXPECT_LE(first, frame + 2);
    }
}

} // namespace
