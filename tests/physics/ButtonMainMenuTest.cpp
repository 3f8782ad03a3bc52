// The main menu of the shipped scene, with the game's own cursor mapping:
// each of its buttons is found by the cursor where its picture is drawn,
// lights up while hovered and sounds when clicked.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "audio/Audio.h"
#include "audio/AudioComponent.h"
#include "audio/AudioLevels.h"
#include "display/MainWindow.h"
#include "ecs/SceneLoader.h"
#include "physics/ButtonComponent.h"
#include "physics/CursorEvents.h"
#include "platform/Input.h"
#include "physics/SquareColliderComponent.h"
#include "render/Framebuffer.h"
#include "render/Sprite.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/ScriptedInput.h"
#include "windows/GameWindowManager.h"

namespace {

// Pairs a menu entity's name with the file its sprite must show; the test puts "./Assets/" in
// front of the picture before comparing it with the texture path.
struct MenuButton {
    const char* entity;
    const char* picture;
};
// The shipped main menu must hold all four of these buttons, and the hover test checks them one by
// one in this order.
const MenuButton kMainMenuButtons[] = {{"StartButton", "Button_Start.png"},
                                       {"OptionsButton", "Button_Options.png"},
                                       {"CreditsButton", "Button_Credits.png"},
                                       {"QuitButton", "Button_Quit.png"}};

class ButtonMainMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A click is measured: capture output, as in ButtonTest.
        StartAudio(AUDIO_INIT_CAPTURE);
        // Audio is started on the capture output before the context check, so
        // AClickOnAMenuButtonIsHeard can measure the captured mix.
        if (!EnsureGlContext())
            GTEST_SKIP() << "no display for an OpenGL context";
        ClearScene();
        // Frame asserts that every RunFrames call runs exactly one frame, so the main window must
        // not be left marked to close.
        glfwSetWindowShouldClose(GetMainWindow().window, GLFW_FALSE);
        std::string error;
        // On failure LoadSceneFile fills error, which is streamed into the assertion message.
        ASSERT_TRUE(LoadSceneFile(kSceneFile, error)) << error;
        OpenMainMenu();
        // The menu window is looked up only after OpenMainMenu; every pixel mapping and render
        // below goes through it.
        menu = GameWindowManager::Get().FindWindow("MainMenuWindow");
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override
    {
        // A skipped SetUp loaded nothing, so there is nothing to clear.
        if (IsSkipped())
            return;
        ClearScene();
    }
    void Frame(glm::vec2 pixel)
    {
        input.MoveCursor(pixel.x, pixel.y);
        ASSERT_EQ(input.RunFrames(1), 1);
    }
    // The button's picture as the menu window shows it now: RGBA rows, bottom first.
    std::vector<uint8_t> Picture(Entity* button, glm::ivec2& origin, glm::ivec2& size)
    {
        Framebuffer* image = GameWindowManager::Get().RenderWindowContent(*menu);
        const glm::mat4 model = GetComponent<SpriteComponent>(button)->ModelMatrix();
        // Maps a corner of the sprite's unit quad from model space through world space to clip
        // space, then to framebuffer pixels: clip x of -1 gives 0, and clip x of 0 on a 320-wide
        // image gives 160.
        auto toPixel = [&](glm::vec4 corner) {
            const glm::vec4 clip = menu->WorldToWindow(glm::vec3(model * corner));
            return glm::vec2((clip.x + 1) * 0.5f * image->size.x, (clip.y + 1) * 0.5f * image->size.y);
        };
        const glm::vec2 low = toPixel({-0.5f, -0.5f, 0, 1}), high = toPixel({0.5f, 0.5f, 0, 1});
        // Both edges are rounded inward and then moved one more pixel in, so the read leaves out
        // the blended border. With low 10.3 and high 50.7, origin is 12 and size is 37, which
        // covers pixels 12 to 48.
        origin = glm::ivec2(glm::ceil(low)) + 1;
        size = glm::ivec2(glm::floor(high)) - 1 - origin;
        return ReadPixels(image->id, origin.x, origin.y, size.x, size.y);
    }

    ScriptedInput input;
    GameWindow* menu = nullptr;
};

// The brightest pixel of a picture: a letter of the caption.
size_t Brightest(const std::vector<uint8_t>& rgba)
{
    // Returns the byte offset of the red channel of the brightest pixel. A later pixel replaces
    // the best one only when it is strictly brighter, so on a tie the first pixel wins.
    size_t best = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        if (rgba[i] + rgba[i + 1] + rgba[i + 2] > rgba[best] + rgba[best + 1] + rgba[best + 2])
            best = i;
    return best;
}

} // namespace

TEST_F(ButtonMainMenuTest, EveryButtonIsHoveredWhereItIsDrawnAndLightsUp)
{
    for (const MenuButton& b : kMainMenuButtons) {
        SCOPED_TRACE(b.entity);
        Entity* entity = FindEntity(b.entity);
        ASSERT_NE(entity, nullptr);
        ButtonComponent* button = GetComponent<ButtonComponent>(entity);
        SquareColliderComponent* box = GetComponent<SquareColliderComponent>(entity);
        SpriteComponent* sprite = GetComponent<SpriteComponent>(entity);
        ASSERT_TRUE(button && box && sprite && HasComponent<AudioComponent>(entity));
        EXPECT_FALSE(box->isTrigger);
        EXPECT_EQ(sprite->GetTexture()->path, std::string("./Assets/") + b.picture);

        glm::ivec2 origin, size;
        const std::vector<uint8_t> resting = Picture(entity, origin, size);
        const size_t letter = Brightest(resting);
        // Of the highest possible sum of 765, more than 600 means the pixel is close to white.
        ASSERT_GT(resting[letter] + resting[letter + 1] + resting[letter + 2], 600) << "a white caption";

        // The centre of the picture on screen is inside the collider.
        const glm::vec2 centre = menu->WorldToScreenPixels(entity->transform.WorldPosition());
        LogCapture log;
        Frame(centre);
        EXPECT_EQ(log.Count(std::string(b.entity) + " OnCollisionCursorEnter()."), 1);
        EXPECT_TRUE(button->isHovered);
        const std::vector<uint8_t> hovered = Picture(entity, origin, size);
        // White letters turn amber: red stays, blue drops.
        EXPECT_GT(hovered[letter], 230);
        EXPECT_LT(hovered[letter + 2], 120);

        // Just beside the picture is off the button.
        const glm::vec2 right = menu->WorldToScreenPixels(glm::vec3(sprite->ModelMatrix() * glm::vec4(0.5f, 0, 0, 1)));
        Frame(right + glm::vec2(2, 0));
        EXPECT_FALSE(button->isHovered);
        // After leaving, the picture must match its resting pixels byte for byte.
        EXPECT_EQ(Picture(entity, origin, size), resting);
        // Parks the cursor in the corner so the next button starts out unhovered.
        Frame({0, 0});
    }
}

TEST_F(ButtonMainMenuTest, AClickOnAMenuButtonIsHeard)
{
    ASSERT_EQ(Audio().audioSystem->GetOutputKind(), AudioOutputKind::Capture);
    Entity* start = FindEntity("StartButton");
    ASSERT_NE(start, nullptr);
    ButtonComponent* button = GetComponent<ButtonComponent>(start);
    AudioComponent* voice = GetComponent<AudioComponent>(start);
    const glm::vec2 centre = menu->WorldToScreenPixels(start->transform.WorldPosition());
    Frame(centre);
    // Hovering first and then stopping the effects means the hover sound does not count in the
    // measured level.
    Audio().sfxGroup->Stop();
    input.MouseDown(GLFW_MOUSE_BUTTON_LEFT);
    // The press is sampled at the end of this frame, and the click happens on the next one.
    Frame(centre);
    Frame(centre);
    EXPECT_EQ(voice->sound, button->clickSound);
    EXPECT_GT(MeasureLevels(CaptureFrames(*Audio().audioSystem, 2205)).rms, 0.01);
    // Releases the mouse so it is not left held after the test.
    input.MouseUp(GLFW_MOUSE_BUTTON_LEFT);
    Frame(centre);
}
