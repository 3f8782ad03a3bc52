/*
 * Checks that Framebuffer produces the GL objects and state its description asks for. The default
 * layout gives three colour textures and a float depth texture, each with linear filtering and
 * repeat wrapping and each attached at its own location; Bind sets the draw buffers and the
 * viewport. A draw test sends a multiple-render-target shader through the depth test and reads
 * every attachment back. Other tests cover copies, which keep the layout but get new GL names, and
 * descriptions the constructor rejects by logging and throwing: a repeated location, a stencil
 * attachment and a zero size.
 */
#include <stdexcept>

#include <GL/glew.h>

#include "GpuTestSupport.h"
#include "render/Framebuffer.h"
#include "render/Material.h"
#include "render/SharedQuad.h"
#include "support/LogCapture.h"

using namespace gputest;

namespace {

// A plain GL context fixture, for tests that write no shader files.
class FramebufferTest : public GlTest {};

// Writes a different colour into each of the three colour attachments, at a depth of our choosing.
class FramebufferDrawTest : public IsolatedFolderTest {
protected:
    // Stage files are written only after the base fixture has changed into its own folder, and
    // only when a GL context exists.
    void SetUp() override
    {
        IsolatedFolderTest::SetUp();
        if (IsSkipped())
            return;
        // Clip-space z is Depth with w set to 1, so the uniform becomes the NDC depth directly.
        WriteStage("mrt.vert", R"(#version 430 core
layout(location = 0) in vec3 aPosition;
uniform float Depth;
void main() { gl_Position = vec4(aPosition.xy * 2.0, Depth, 1.0); }
)");
        // Each output goes to the attachment at its location; out1 is four times the colour and
        // out2 holds fixed values outside 0..1, to show the float attachments keep them.
        WriteStage("mrt.frag", R"(#version 430 core
uniform vec4 Colour;
layout(location = 0) out vec4 out0;
layout(location = 1) out vec3 out1;
layout(location = 2) out vec3 out2;
void main() { out0 = Colour; out1 = Colour.rgb * 4.0; out2 = vec3(-1.5, 0.25, 9.0); }
)");
    }
    // The uniforms go through the material, which is then bound before the shared quad is drawn.
    void DrawQuad(Material& material, glm::vec4 colour, float depth)
    {
        material.SetVec4("Colour", colour);
        material.SetFloat("Depth", depth);
        material.Bind();
        SharedQuad().Draw();
    }
};

// Binds the framebuffer for reading only, selects the attachment, reads one RGB float pixel and
// puts the read binding back to 0.
std::vector<float> ReadFloatPixel(uint32_t framebuffer, GLenum attachment, int x, int y)
{
    std::vector<float> out(3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(attachment);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_FLOAT, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return out;
}

} // namespace

TEST_F(FramebufferTest, DefaultAttachmentsMakeThreeColourTexturesAndAFloatDepth)
{
    Framebuffer framebuffer({40, 30});
    EXPECT_EQ(framebuffer.size, glm::ivec2(40, 30));
    // Four textures: the three colour attachments and the depth attachment.
    ASSERT_EQ(framebuffer.textures.size(), 4u);
    struct Expected {
        Framebuffer::TextureAttachmentLocation location;
        uint32_t format;
        int32_t internalFormat;
        uint32_t type;
    };
    for (const Expected& e : {Expected{Framebuffer::Color0, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE},
                              Expected{Framebuffer::Color1, GL_RGB, GL_RGB16F, GL_FLOAT},
                              Expected{Framebuffer::Color2, GL_RGB, GL_RGB16F, GL_FLOAT},
                              Expected{Framebuffer::Depth, GL_DEPTH_COMPONENT, GL_DEPTH_COMPONENT, GL_FLOAT}}) {
        const Texture* texture = framebuffer.GetTexture(e.location);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->format, e.format);
        EXPECT_EQ(texture->internalFormat, e.internalFormat);
        EXPECT_EQ(texture->type, e.type);
        EXPECT_EQ(texture->size, glm::ivec2(40, 30));
        GLint filter = 0, wrap = 0, attached = 0;
        glGetTextureParameteriv(texture->id, GL_TEXTURE_MIN_FILTER, &filter);
        glGetTextureParameteriv(texture->id, GL_TEXTURE_WRAP_S, &wrap);
        EXPECT_EQ(filter, GL_LINEAR);
        EXPECT_EQ(wrap, GL_REPEAT);
        // GL is asked which object sits at the location, so the location values act as GL
        // attachment points.
        glGetNamedFramebufferAttachmentParameteriv(framebuffer.id, e.location, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME,
                                                   &attached);
        EXPECT_EQ(static_cast<uint32_t>(attached), texture->id);
    }
    // The default layout has no stencil, so GetTexture returns null for it.
    EXPECT_EQ(framebuffer.GetTexture(Framebuffer::Stencil), nullptr);
    EXPECT_EQ(glCheckNamedFramebufferStatus(framebuffer.id, GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    framebuffer.Bind();
    GLint drawBuffers[4] = {}, viewport[4] = {};
    for (int i = 0; i < 4; ++i)
        glGetIntegerv(GL_DRAW_BUFFER0 + i, &drawBuffers[i]);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(drawBuffers[0], GL_COLOR_ATTACHMENT0);
    EXPECT_EQ(drawBuffers[1], GL_COLOR_ATTACHMENT1);
    EXPECT_EQ(drawBuffers[2], GL_COLOR_ATTACHMENT2);
    EXPECT_EQ(drawBuffers[3], GL_NONE);
    EXPECT_EQ(viewport[2], 40);
    EXPECT_EQ(viewport[3], 30);
    // Puts the default framebuffer back so later tests start unbound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(FramebufferDrawTest, DrawsReachAllThreeColourAttachmentsUnderTheDepthTest)
{
    Framebuffer framebuffer({32, 32});
    Material material("mrt.vert", "mrt.frag");
    ASSERT_TRUE(material.shader->linked);
    framebuffer.Bind();
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    // Depth is cleared to 1.0, the far end, so the first quad passes GL_LESS.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    // NDC depth 0 stores 0.5; the next quad, at 0.5, would store 0.75 and fails GL_LESS; the last,
    // at -0.5, stores 0.25 and passes.
    DrawQuad(material, {0.0f, 0.5f, 0.25f, 1.0f}, 0.0f);
    // Farther away: hidden.
    DrawQuad(material, {1.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    // Nearer: drawn over.
    DrawQuad(material, {0.0f, 0.0f, 1.0f, 1.0f}, -0.5f);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);

    // Colour 0 holds 8-bit values, so the last quad's blue of 1.0 reads back as 255.
    EXPECT_EQ(ReadPixel(framebuffer.id, 16, 16), (Rgba{0, 0, 255, 255}));
    // Float attachments keep values beyond 0..1.
    EXPECT_EQ(ReadFloatPixel(framebuffer.id, GL_COLOR_ATTACHMENT1, 16, 16), (std::vector<float>{0, 0, 4}));
    // -1.5, 0.25 and 9 are exact in 16-bit floats, so the values can be compared for equality.
    EXPECT_EQ(ReadFloatPixel(framebuffer.id, GL_COLOR_ATTACHMENT2, 16, 16), (std::vector<float>{-1.5f, 0.25f, 9}));
    float depth = 0;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.id);
    // Window depth is (NDC + 1) / 2, so the nearest quad's -0.5 is read back as 0.25.
    glReadPixels(16, 16, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_NEAR(depth, 0.25f, 1e-4f); // NDC -0.5 in the depth range 0..1
}

TEST_F(FramebufferTest, CopiesTakeTheLayoutWithFreshTextures)
{
    Framebuffer original({24, 12});
    // A copy takes the original's description and builds its own GL framebuffer and textures from
    // it.
    Framebuffer copy(original);
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.size, original.size);
    ASSERT_EQ(copy.textures.size(), original.textures.size());
    for (auto& [location, texture] : copy.textures) {
        EXPECT_NE(texture.id, original.textures.at(location).id);
        EXPECT_EQ(texture.internalFormat, original.textures.at(location).internalFormat);
    }
}

TEST_F(FramebufferTest, RepeatedLocationIsAnErrorAndAnException)
{
    // Both attachments ask for Color0, with different formats.
    FramebufferDescription description{{8, 8},
                                       {{GL_RGBA, GL_UNSIGNED_BYTE, Framebuffer::Color0},
                                        {GL_RGB, GL_FLOAT, Framebuffer::Color0}}};
    LogCapture log;
    try {
        Framebuffer framebuffer(description);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The exception text only points at the log, where the error names the repeated location's
        // value.
        EXPECT_STREQ(e.what(), "Read the console");
    }
    EXPECT_EQ(log.Count("Some dumbass tried to create a framebuffer with 2 or more textures that bind to the same "
                        "Framebuffer::TextureAttachmentLocation: 36064",
                        LOG_LEVEL_ERROR),
              1);
    // After the constructor throws, the draw framebuffer binding must be 0 again.
    GLint bound = -1;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

TEST_F(FramebufferTest, StencilAndZeroSizeAreRefused)
{
    // A stencil attachment throws its own exception and needs no log check.
    FramebufferDescription stencil{{8, 8}, {{GL_RGBA, GL_UNSIGNED_BYTE, Framebuffer::Stencil}}};
    try {
        Framebuffer framebuffer(stencil);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Not implemented");
    }

    LogCapture log;
    try {
        // At zero size the textures cannot be complete, which the constructor reports in the log
        // before it throws.
        Framebuffer framebuffer(glm::ivec2{0, 0});
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "If this happened then idk hit me I allow it (Ven). logically it should never occur");
    }
    EXPECT_EQ(log.Count("Shit happened in Framebuffer Creation. Framebuffer has a Texture that is not complete and "
                        "cannot attach???",
                        LOG_LEVEL_ERROR),
              1);
}
