// A game window on its own: size rounding, its effect chain, the coordinate
// conversions, its camera binding, and its entry in the frame block.
#include <cstring>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "display/MainRenderTarget.h"
#include "render/CameraFollowers.h"
#include "support/LogCapture.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

class GameWindowTest : public WindowSceneTest {};

// Records what the chain hands it; draws nothing.
class RecordingEffect : public PostProcess {
public:
    explicit RecordingEffect(bool on) { enabled = on; }
    void Apply(Framebuffer& source, Framebuffer& destination) override
    {
        sources.push_back(&source);
        destinations.push_back(&destination);
    }
    std::vector<Framebuffer*> sources, destinations;
};

TEST_F(GameWindowTest, AFractionalPixelSizeIsRoundedDownAndRelativeSizeFollowsIt)
{
    GameWindow window("Odd", {0.3f, 0.45f}, {1001, 333});
    EXPECT_EQ(window.pixelSize, glm::ivec2(300, 149)); // 300.3 and 149.85
    // relativeSize is computed back from the floored pixels, so x is 300/1001 ≈ 0.2997 and not the
    // 0.3 asked for; code that needs the requested fraction cannot read it back from here.
    EXPECT_FLOAT_EQ(window.relativeSize.x, 300.0f / 1001);
    EXPECT_FLOAT_EQ(window.relativeSize.y, 149.0f / 333);
    // The content framebuffer and the first ping-pong buffer both take the rounded size, never the
    // fractional one.
    EXPECT_EQ(window.framebuffer->size, window.pixelSize);
    EXPECT_EQ(window.pingPong[0]->size, window.pixelSize);
    // A freshly made window is open, not on top, and centred at normalised (0, 0).
    EXPECT_TRUE(window.isOpen);
    EXPECT_FALSE(window.isOnTop);
    EXPECT_EQ(window.position, glm::vec2(0.0f));
}

TEST_F(GameWindowTest, AScaleThatGivesNoPixelsMakesAOnePixelWindowWithAWarning)
{
    LogCapture log;
    GameWindow window("Empty", {0.0f, 0.5f}, {640, 480});
    // Only the empty axis is clamped: 0 x 640 gives 0 and becomes 1, while 0.5 x 480 keeps its
    // 240.
    EXPECT_EQ(window.pixelSize, glm::ivec2(1, 240));
    // Exactly one warning is expected, matched word for word, so rewording the log line breaks
    // this test.
    EXPECT_EQ(log.Count("GameWindow Empty: its scale gives an empty window; it is made at least 1 x 1 pixel.",
                        LOG_LEVEL_WARNING),
              1);
}

TEST_F(GameWindowTest, TheChainReturnsTheSourceOrTheRightPingPongBuffer)
{
    GameWindow window("Chain", {0.25f, 0.25f}, {64, 64});
    Framebuffer* source = window.framebuffer.get();
    Framebuffer* ping0 = window.pingPong[0].get();
    Framebuffer* ping1 = window.pingPong[1].get();
    // With no effects attached the chain hands back the window's own framebuffer.
    EXPECT_EQ(window.RunPostProcesses(), source);

    // The arguments go to the effect's constructor, and the returned effect has its owner set to
    // this window.
    auto* first = window.AttachPostProcess<RecordingEffect>(true);
    EXPECT_EQ(first->owner, &window);
    // One enabled effect reads the source and writes pingPong[1], so the first write lands on
    // index 1, not 0.
    EXPECT_EQ(window.RunPostProcesses(), ping1);

    window.AttachPostProcess<RecordingEffect>(false); // skipped without a swap
    auto* second = window.AttachPostProcess<RecordingEffect>(true);
    first->sources.clear();
    first->destinations.clear();
    // Trace: first goes source to ping1, the disabled one is passed over, second goes ping1 to
    // ping0, so ping0 is the result.
    EXPECT_EQ(window.RunPostProcesses(), ping0);
    EXPECT_EQ(first->sources, std::vector<Framebuffer*>{source});
    EXPECT_EQ(first->destinations, std::vector<Framebuffer*>{ping1});
    EXPECT_EQ(second->sources, std::vector<Framebuffer*>{ping1});
    EXPECT_EQ(second->destinations, std::vector<Framebuffer*>{ping0});
}

TEST_F(GameWindowTest, WorldWindowAndScreenCoordinatesConvert)
{
    SetScreenSizeOverride({800, 600});
    // 400 x 300 pixels; the camera at (10, 5) shows 4 units of height.
    CameraComponent* camera = MakeCamera({10.0f, 5.0f, 1.0f}, 2.0f);
    GameWindow* window = GameWindowManager::Get().AddWindow(std::make_unique<GameWindow>("W", glm::vec2(0.5f)));
    window->SetCamera(camera);
    window->position = {0.5f, -0.5f};

    // Camera size 2 shows 4 units of height; at 400 x 300 pixels the half width is 2 x 4/3 = 8/3,
    // so (10 + 8/3, 7) is the view's top right, window coordinates (1, 1).
    const glm::vec4 corner = window->WorldToWindow({10.0f + 8.0f / 3, 7.0f, 0.0f});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    const glm::vec4 back = window->WindowToWorld({1.0f, 1.0f});
    EXPECT_NEAR(back.x, 10.0f + 8.0f / 3, 1e-4f);
    EXPECT_NEAR(back.y, 7.0f, 1e-4f);

    // The window's centre at normalised (0.5, -0.5) is pixel (600, 450) from the top left.
    const glm::vec2 centre = window->WorldToScreenPixels({10.0f, 5.0f, 0.0f});
    EXPECT_NEAR(centre.x, 600.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 450.0f, 1e-3f);
    // The window spans normalised x 0..1 and y -1..0, so its top right is at the screen's right
    // edge, 800, and halfway down, 300 pixels from the top.
    const glm::vec2 topRight = window->WorldToScreenPixels({10.0f + 8.0f / 3, 7.0f, 0.0f});
    EXPECT_NEAR(topRight.x, 800.0f, 1e-3f);
    EXPECT_NEAR(topRight.y, 300.0f, 1e-3f);
}

TEST_F(GameWindowTest, CameraAndWindowPointAtEachOtherAndForgetAPartnerThatGoes)
{
    LogCapture log;
    CameraComponent* camera = MakeCamera({0, 0, 1}, 1.0f);
    GameWindow* window = MakeWindow("Bound", 32, 32);
    // A null camera is refused with one error and leaves the window without a camera.
    window->SetCamera(nullptr);
    EXPECT_EQ(log.Count("GameWindow::SetCamera: nullptr camera was passed", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(window->camera, nullptr);

    window->SetCamera(camera);
    EXPECT_EQ(window->camera, camera);
    EXPECT_EQ(camera->targetWindow, window);
    // The camera's entity goes first (scene reload order): the window lets go of it.
    DestroyEntity(camera->entity);
    CurrentScene().rootEntities.clear();
    EXPECT_EQ(window->camera, nullptr);

    CameraComponent* second = MakeCamera({0, 0, 1}, 1.0f);
    window->SetCamera(second);
    // Destroying the windows clears the camera's back pointer, the other side of the same binding.
    GameWindowManager::Get().DestroyAllWindows();
    EXPECT_EQ(second->targetWindow, nullptr);
}

TEST_F(GameWindowTest, WindowsSharingACameraLetGoOfItWhicheverGoesFirst)
{
    // B binds last, so the camera renders into B; A follows it too.
    enum class First { Camera, TargetWindow, OtherWindow, BothWindows };
    const std::vector<std::pair<const char*, First>> cases = {
        {"the camera", First::Camera},
        {"the window it renders into", First::TargetWindow},
        {"the other window", First::OtherWindow},
        {"both windows", First::BothWindows},
    };
    for (const auto& [name, first] : cases) {
        SCOPED_TRACE(name);
        CameraComponent* camera = MakeCamera({0, 0, 1}, 1.0f);
        auto a = std::make_unique<GameWindow>("A", glm::vec2(1.0f), glm::ivec2(16, 16));
        auto b = std::make_unique<GameWindow>("B", glm::vec2(1.0f), glm::ivec2(16, 16));
        a->SetCamera(camera);
        b->SetCamera(camera);
        // The last SetCamera takes the camera's targetWindow; A still points at the camera without
        // being its target.
        ASSERT_EQ(camera->targetWindow, b.get());
        auto destroyCamera = [&] {
            DestroyEntity(camera->entity);
            CurrentScene().rootEntities.clear();
            camera = nullptr;
        };
        switch (first) {
        case First::Camera:
            destroyCamera();
            break;
        case First::TargetWindow:
            b.reset();
            // Losing the target window clears targetWindow even though A still follows the camera.
            EXPECT_EQ(camera->targetWindow, nullptr);
            break;
        case First::OtherWindow:
            a.reset();
            EXPECT_EQ(camera->targetWindow, b.get());
            break;
        case First::BothWindows:
            a.reset();
            b.reset();
            EXPECT_EQ(camera->targetWindow, nullptr);
            // The camera going later must not call into either.
            EXPECT_EQ(CameraFollowerCount(camera), 0u);
            break;
        }
        // Branches that left the camera alive destroy it here, so every case ends with the camera
        // gone.
        if (camera)
            destroyCamera();
        // A reset unique_ptr gives null and is skipped; each window still alive must have let go
        // of the camera.
        for (GameWindow* window : {a.get(), b.get()})
            if (window)
                EXPECT_EQ(window->camera, nullptr) << window->name;
    }
}

TEST_F(GameWindowTest, TheFrameBlockCarriesTheManagersWindowsInOrder)
{
    SetScreenSizeOverride({400, 200});
    GameWindowManager& manager = GameWindowManager::Get();
    manager.AddWindow(std::make_unique<GameWindow>("A", glm::vec2(0.5f, 0.25f)));
    manager.AddWindow(std::make_unique<GameWindow>("B", glm::vec2(0.1f, 0.9f)));
    UploadFrameBlock();

    // A count at offset 16, then 16 bytes per window from offset 20: pixel width, pixel height,
    // relative width, relative height.
    ASSERT_GE(FrameBlockByteSize(), 52);
    unsigned char bytes[52];
    glGetNamedBufferSubData(FrameBlockBuffer(), 0, sizeof bytes, bytes);
    auto readInt = [&](int offset) { int32_t v; std::memcpy(&v, bytes + offset, 4); return v; };
    auto readFloat = [&](int offset) { float v; std::memcpy(&v, bytes + offset, 4); return v; };
    // A gives 0.5 x 400 = 200 and 0.25 x 200 = 50 pixels, B gives 0.1 x 400 = 40 and 0.9 x 200 =
    // 180, in the order the manager holds them.
    EXPECT_EQ(readInt(16), 2);
    EXPECT_EQ(readInt(20), 200);
    EXPECT_EQ(readInt(24), 50);
    EXPECT_FLOAT_EQ(readFloat(28), 0.5f);
    EXPECT_FLOAT_EQ(readFloat(32), 0.25f);
    EXPECT_EQ(readInt(36), 40);
    EXPECT_EQ(readInt(40), 180);
    EXPECT_FLOAT_EQ(readFloat(44), 0.1f);
    EXPECT_FLOAT_EQ(readFloat(48), 0.9f);
}

} // namespace
