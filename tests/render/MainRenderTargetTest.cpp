/*
 * Tests the window's main render target and the shared per-frame state around it. The fixture
 * swaps in a made-up desktop screenshot whose pixels encode their own coordinates, so copying it
 * into the main framebuffer and presenting it to the back buffer can be checked pixel for pixel.
 * Afterwards it restores the real desktop and clears the window's effects. FillEffect records the
 * framebuffers every run is given, which shows how the post-process chain alternates between the
 * two ping-pong targets and skips disabled effects. The last tests read the frame uniform block
 * and the transform uniform buffer back byte by byte to check their layout and how they grow.
 */
#include <cstring>

#include <GL/glew.h>

#include "GpuTestSupport.h"
#include "platform/Backend.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "render/Framebuffer.h"
#include "render/TransformBlock.h"
#include "render/UniformBuffer.h"
#include "support/LogCapture.h"

using namespace gputest;

namespace {

// Swaps in a screenshot of our own for one test and puts the real one back.
class MainRenderTargetTest : public GlTest {
protected:
    // Saves the desktop on show before any test replaces it; without a GL context there is nothing
    // to save.
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        saved = ShownDesktop();
    }
    // Effects are cleared before the real desktop returns, so the next test starts with an empty
    // chain.
    void TearDown() override
    {
        if (IsSkipped())
            return;
        GetMainWindow().effects.clear();
        ShowDesktop(saved);
    }

    // A picture where every pixel differs from its neighbours: r = x, g = y, b = x ^ y.
    // Returns it: the screenshot lets go of its pixels once they are uploaded.
    static std::vector<uint8_t> UsePicture(int w, int h)
    {
        // Starts from a copy of the current screenshot so its other fields are kept; only the size
        // and the pixels are replaced.
        DesktopScreenshot picture = GetDesktopScreenshot();
        picture.width = w;
        picture.height = h;
        picture.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * w + x) * 4];
                // Channels wrap modulo 256, and alpha is 1 rather than 255 so that whole-pixel
                // comparisons also show that alpha is carried through unchanged.
                p[0] = static_cast<uint8_t>(x);
                p[1] = static_cast<uint8_t>(y);
                p[2] = static_cast<uint8_t>(x ^ y);
                p[3] = 1;
            }
        // The caller keeps the returned copy as the expected image, because the screenshot's own
        // pixels are released after the upload.
        ShowDesktop(picture);
        return picture.pixels;
    }

    // At the start of a frame the main target is cleared to (0, 0, 0, 0).
    static void ClearMainTarget()
    {
        // Binding the render target is what makes colour 0 exist, so clearing goes through it.
        GetMainWindow().BindRenderTarget();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    static Framebuffer& MainTarget() { return *GetMainWindow().framebuffer; }

    DesktopScreenshot saved;
};

// Clears its destination to one colour; counts its runs.
class FillEffect : public PostProcess {
public:
    // enabled belongs to PostProcess and is set in the body.
    FillEffect(glm::vec4 colour, bool on) : colour(colour) { enabled = on; }
    // The source's contents are ignored; only the pointers are kept, so tests can check which
    // framebuffers each run was given.
    void Apply(Framebuffer& source, Framebuffer& destination) override
    {
        sources.push_back(&source);
        destinations.push_back(&destination);
        destination.Bind();
        glClearColor(colour.r, colour.g, colour.b, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glm::vec4 colour;
    std::vector<Framebuffer*> sources, destinations;
};

} // namespace

TEST_F(MainRenderTargetTest, TheMainTargetHasTheWindowsFramebufferSizeAndDefaultAttachments)
{
    MainWindow& window = GetMainWindow();
    ASSERT_NE(window.framebuffer, nullptr);
    EXPECT_EQ(window.framebuffer->size, glm::ivec2(kTestWindowWidth, kTestWindowHeight));
    // Describes checks only the description, whether or not a texture has been made yet.
    for (const AttachmentDescription& attachment : DefaultAttachments())
        EXPECT_TRUE(window.framebuffer->Describes(attachment.location));
    // Colour 0 is there once it has been bound; the float colours and the
    // depth, which nothing composing windows or running effects uses, only
    // when asked for.
    window.BindRenderTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // FindTexture returns only textures that already exist, which is why the float colours and the
    // depth come back null.
    EXPECT_NE(window.framebuffer->FindTexture(Framebuffer::Color0), nullptr);
    for (const auto location : {Framebuffer::Color1, Framebuffer::Color2, Framebuffer::Depth})
        EXPECT_EQ(window.framebuffer->FindTexture(location), nullptr) << location;
    // GetTexture, unlike FindTexture, returns a depth texture here, so asking for it makes it.
    EXPECT_NE(window.framebuffer->GetTexture(Framebuffer::Depth), nullptr);
    // With no effects attached, the chain starts at the main framebuffer itself.
    EXPECT_EQ(window.source, window.framebuffer.get());
    ASSERT_NE(window.pingPong[0], nullptr);
    ASSERT_NE(window.pingPong[1], nullptr);
    // The ping-pong targets have the main target's size.
    EXPECT_EQ(window.pingPong[1]->size, window.framebuffer->size);
}

TEST_F(MainRenderTargetTest, TheDesktopPictureReachesTheWindowExactly)
{
    const std::vector<uint8_t> picture = UsePicture(kTestWindowWidth, kTestWindowHeight);
    ClearMainTarget();
    CopyDesktopToMainTarget();
    // The comparison covers all four bytes, alpha 1 included, so the copy must be exact, with no
    // blending or conversion.
    const std::vector<uint8_t> target = ReadPixels(MainTarget().id, 0, 0, kTestWindowWidth, kTestWindowHeight);
    EXPECT_TRUE(target == picture);

    // Presenting draws the main target into the default framebuffer's back buffer.
    PresentMainRenderTarget();
    const std::vector<uint8_t> back = ReadPixels(0, 0, 0, kTestWindowWidth, kTestWindowHeight);
    // The back buffer has no alpha to keep; compare colour.
    size_t differing = 0;
    for (size_t i = 0; i < back.size(); i += 4)
        differing += std::memcmp(&back[i], &picture[i], 3) != 0;
    EXPECT_EQ(differing, 0u);
    GLint drawFramebuffer = -1, drawBuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Presenting leaves the default framebuffer bound, drawing to the back buffer, with a viewport
    // the size of the window.
    EXPECT_EQ(drawFramebuffer, 0);
    EXPECT_EQ(drawBuffer, GL_BACK);
    EXPECT_EQ(viewport[2], kTestWindowWidth);
    EXPECT_EQ(viewport[3], kTestWindowHeight);
}

TEST_F(MainRenderTargetTest, ANarrowerCaptureLeavesTheClearColourToItsRight)
{
    // The picture is 100 columns wide and 40 rows shorter than the window.
    UsePicture(100, kTestWindowHeight - 40);
    ClearMainTarget();
    CopyDesktopToMainTarget();
    // The picture's last column at row 10: r = 99, g = 10, b = 99 ^ 10 = 105, alpha 1.
    EXPECT_EQ(ReadPixel(MainTarget().id, 99, 10), (Rgba{99, 10, 99 ^ 10, 1}));
    EXPECT_EQ(ReadPixel(MainTarget().id, 0, 199), (Rgba{0, 199, 199, 1}));
    // Every column from 100 up to the window's edge keeps the clear colour, alpha 0 included.
    for (int x : {100, 101, 200, kTestWindowWidth - 1})
        EXPECT_EQ(ReadPixel(MainTarget().id, x, 10), (Rgba{0, 0, 0, 0})) << x;
    // Row 200 at column 50 is expected to keep the clear colour, beyond the rows the copy writes.
    EXPECT_EQ(ReadPixel(MainTarget().id, 50, 200), (Rgba{0, 0, 0, 0}));
}

// The texture is the desktop's one copy: the screenshot's pixels go once
// uploaded, and an upload with none left keeps the picture there is.
TEST_F(MainRenderTargetTest, TheScreenshotLetsGoOfItsPixelsOnceTheyAreOnTheTexture)
{
    const std::vector<uint8_t> picture = UsePicture(kTestWindowWidth, kTestWindowHeight);
    // Capacity as well as size is checked: the memory itself must be released.
    EXPECT_EQ(GetDesktopScreenshot().pixels.capacity(), 0u);
    EXPECT_EQ(GetDesktopScreenshot().width, kTestWindowWidth);
    EXPECT_EQ(GetDesktopScreenshot().height, kTestWindowHeight);
    EXPECT_TRUE(ShownDesktop().pixels == picture);

    // A second upload with no pixels left must not blank the texture.
    UpdateDesktopTexture();
    EXPECT_TRUE(ShownDesktop().pixels == picture) << "an upload without pixels changed the texture";
    ClearMainTarget();
    CopyDesktopToMainTarget();
    EXPECT_TRUE(ReadPixels(MainTarget().id, 0, 0, kTestWindowWidth, kTestWindowHeight) == picture);
}

TEST_F(MainRenderTargetTest, ANewScreenshotGoesIntoTheSameTextureName)
{
    const std::vector<uint8_t> picture = UsePicture(kTestWindowWidth, kTestWindowHeight);
    // The GL texture name is kept so it can be compared after the next screenshot.
    const uint32_t name = DesktopTexture()->id;
    ClearMainTarget();
    CopyDesktopToMainTarget();
    EXPECT_EQ(ReadPixel(MainTarget().id, 5, 7), (Rgba{5, 7, 5 ^ 7, 1}));

    // What the refocus callback does after capturing.
    DesktopScreenshot inverted = GetDesktopScreenshot();
    // The local copy supplies the pixels, because the screenshot no longer holds any.
    inverted.pixels = picture;
    for (uint8_t& byte : inverted.pixels)
        byte = static_cast<uint8_t>(255 - byte);
    ShowDesktop(inverted);
    EXPECT_EQ(DesktopTexture()->id, name);
    ClearMainTarget();
    CopyDesktopToMainTarget();
    // Inverting gives 255 - 5 = 250, 255 - 7 = 248, 255 - (5 ^ 7) = 253, and alpha 255 - 1 = 254.
    EXPECT_EQ(ReadPixel(MainTarget().id, 5, 7), (Rgba{250, 248, 255 - (5 ^ 7), 254}));
}

TEST_F(MainRenderTargetTest, PresentingShowsTheEffectChainsResult)
{
    MainWindow& window = GetMainWindow();
    UsePicture(kTestWindowWidth, kTestWindowHeight);
    ClearMainTarget();
    CopyDesktopToMainTarget();

    // AttachPostProcess builds the effect from its arguments, sets its owner to the window and
    // returns a pointer to it.
    auto* blue = window.AttachPostProcess<FillEffect>(glm::vec4(0, 0, 1, 1), true);
    EXPECT_EQ(blue->owner, &window);
    PresentMainRenderTarget();
    // The fill colour (0, 0, 1, 1) reads back from the default framebuffer as (0, 0, 255, 255).
    EXPECT_EQ(ReadPixel(0, 10, 10), (Rgba{0, 0, 255, 255}));
    // The only enabled effect reads straight from the main framebuffer.
    EXPECT_EQ(blue->sources, std::vector<Framebuffer*>{window.framebuffer.get()});

    // A disabled effect is skipped: the picture comes back.
    blue->SetEnabled(false);
    PresentMainRenderTarget();
    // The picture's pixel (10, 10) is r = 10, g = 10, b = 10 ^ 10 = 0, alpha 1.
    EXPECT_EQ(ReadPixel(0, 10, 10), (Rgba{10, 10, 0, 1}));
}

TEST_F(MainRenderTargetTest, TheChainPingPongsAndSkipsDisabledEffects)
{
    MainWindow& window = GetMainWindow();
    Framebuffer* source = window.framebuffer.get();
    Framebuffer* ping0 = window.pingPong[0].get();
    Framebuffer* ping1 = window.pingPong[1].get();
    // With no effects, the chain's result is the main framebuffer unchanged.
    EXPECT_EQ(window.RunPostProcesses(), source);

    auto* first = window.AttachPostProcess<FillEffect>(glm::vec4(1, 0, 0, 1), true);
    // One enabled effect writes into ping-pong 1, which becomes the result.
    EXPECT_EQ(window.RunPostProcesses(), ping1);
    auto* off = window.AttachPostProcess<FillEffect>(glm::vec4(0, 1, 0, 1), false);
    // A disabled effect does not move the chain on to the other target.
    EXPECT_EQ(window.RunPostProcesses(), ping1);
    auto* second = window.AttachPostProcess<FillEffect>(glm::vec4(0, 0, 1, 1), true);
    // Records from the earlier runs are dropped, so the checks below see only the next run.
    first->sources.clear();
    first->destinations.clear();
    // Two enabled effects run main → ping-pong 1 → ping-pong 0, so the result is ping-pong 0.
    EXPECT_EQ(window.RunPostProcesses(), ping0);
    EXPECT_EQ(first->sources, std::vector<Framebuffer*>{source});
    EXPECT_EQ(first->destinations, std::vector<Framebuffer*>{ping1});
    EXPECT_EQ(second->sources.back(), ping1);
    EXPECT_EQ(second->destinations.back(), ping0);
    // The disabled effect was never called on any run.
    EXPECT_TRUE(off->sources.empty());
    // Each effect binds its destination, so the default framebuffer is put back.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(MainRenderTargetTest, FrameBlockWithOneWindowIsThirtySixBytes)
{
    // The frame block buffer must exist and be bound at uniform binding point 4.
    ASSERT_NE(FrameBlockBuffer(), 0u);
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 4, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), FrameBlockBuffer());

    // The block only grows: from 1 byte at start-up, 20 after frames without windows.
    const int32_t sizeBefore = FrameBlockByteSize();
    const double before = CurrentBackend().GetTime();
    UploadFrameBlock({FrameBlockWindow{{640, 360}, {0.25f, 0.75f}}});
    const double after = CurrentBackend().GetTime();
    // A 20-byte header (time, three ints, window count) plus 16 bytes per window (pixel size,
    // relative size): 20 + 16 = 36.
    EXPECT_EQ(FrameBlockByteSize(), std::max(sizeBefore, 36));
    GLint64 storage = 0;
    glGetNamedBufferParameteri64v(FrameBlockBuffer(), GL_BUFFER_SIZE, &storage);
    // The GL storage is reallocated to the new size, not merely written into.
    EXPECT_EQ(storage, FrameBlockByteSize());

    unsigned char bytes[36];
    glGetNamedBufferSubData(FrameBlockBuffer(), 0, 36, bytes);
    float time, relative[2];
    int32_t ints[3], pixelSize[2];
    std::memcpy(&time, bytes + 0, 4);
    std::memcpy(ints, bytes + 4, 12);
    std::memcpy(pixelSize, bytes + 20, 8);
    std::memcpy(relative, bytes + 28, 8);
    int32_t count;
    std::memcpy(&count, bytes + 16, 4);
    // The stored time is taken during the upload, so it must lie between the two clock readings.
    EXPECT_GE(time, static_cast<float>(before));
    EXPECT_LE(time, static_cast<float>(after));
    EXPECT_EQ(ints[0], 0);
    EXPECT_EQ(ints[1], kTestWindowWidth);
    EXPECT_EQ(ints[2], kTestWindowHeight);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pixelSize[0], 640);
    EXPECT_EQ(pixelSize[1], 360);
    EXPECT_EQ(relative[0], 0.25f);
    EXPECT_EQ(relative[1], 0.75f);

    // Two windows grow it to 52 bytes; back to none, it keeps its size.
    UploadFrameBlock({FrameBlockWindow{{1, 2}, {0.5f, 0.5f}}, FrameBlockWindow{{3, 4}, {1.0f, 1.0f}}});
    EXPECT_EQ(FrameBlockByteSize(), std::max(sizeBefore, 52));
    int32_t second[2];
    // The second window starts at byte 20 + 16 = 36, and its pixel size (3, 4) comes first.
    glGetNamedBufferSubData(FrameBlockBuffer(), 36, 8, second);
    EXPECT_EQ(second[0], 3);
    EXPECT_EQ(second[1], 4);
    // An empty list rewrites the count to 0 but never shrinks the buffer.
    UploadFrameBlock(std::vector<FrameBlockWindow>{});
    EXPECT_EQ(FrameBlockByteSize(), std::max(sizeBefore, 52));
    glGetNamedBufferSubData(FrameBlockBuffer(), 16, 4, &count);
    EXPECT_EQ(count, 0);
}

TEST_F(MainRenderTargetTest, SharedResourcesAreInPlace)
{
    UniformBuffer* transforms = TransformBuffer();
    ASSERT_NE(transforms, nullptr);
    // 256 bytes hold four 64-byte 4 × 4 float matrices: three inputs and their product.
    EXPECT_EQ(transforms->byteSize, 256);
    EXPECT_EQ(transforms->usage, static_cast<uint32_t>(GL_DYNAMIC_READ));
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 1, &bound);
    EXPECT_EQ(static_cast<uint32_t>(bound), transforms->id);

    // UploadTransforms writes the product of the three matrices after them.
    Transforms() = TransformBlock{};
    Transforms().model[3] = glm::vec4(1, 2, 3, 1);
    Transforms().projection[0][0] = 2.0f;
    UploadTransforms();
    float mvp[16];
    // The product sits at byte 192, after the three 64-byte matrices.
    glGetNamedBufferSubData(transforms->id, 192, 64, mvp);
    // If the default matrices are identity, projection × model gives these numbers: the x scale of
    // 2 becomes element 0, and the translation (1, 2) becomes (2, 2) in elements 12 and 13.
    EXPECT_EQ(mvp[0], 2.0f);
    EXPECT_EQ(mvp[12], 2.0f);
    EXPECT_EQ(mvp[13], 2.0f);
    // Resets and uploads again, so later tests see the default transforms.
    Transforms() = TransformBlock{};
    UploadTransforms();
}
