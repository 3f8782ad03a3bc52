#include <bit>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>

#include "GpuTestSupport.h"
#include "render/Framebuffer.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/SharedQuad.h"
#include "render/Texture.h"
#include "render/TransformBlock.h"
#include "support/LogCapture.h"

using namespace gputest;

namespace {

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// Draws materials over the whole of a 64 x 64 framebuffer with the sprite program.
class SpriteDrawTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        target = std::make_unique<Framebuffer>(glm::ivec2{64, 64});
        Transforms() = TransformBlock{};
        // The unit quad scaled to cover clip space.
        Transforms().model = glm::scale(glm::mat4(1.0f), {2.0f, 2.0f, 1.0f});
        UploadTransforms();
    }
    void TearDown() override
    {
        Transforms() = TransformBlock{};
        UploadTransforms();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    Material SpriteMaterial(Texture* texture)
    {
        Material material("sprite.vert", "sprite.frag");
        EXPECT_TRUE(material.shader->linked);
        material.SetFloat("AlphaClipValue", 0.5f);
        material.SetVec2("UvMin", {0, 0});
        material.SetVec2("UvMax", {1, 1});
        material.SetFloat("Alpha", 1.0f);
        material.SetVec3("Color", {1, 1, 1});
        material.SetTexture(texture);
        return material;
    }

    void Draw(Material& material)
    {
        target->Bind();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        material.Bind();
        SharedQuad().Draw();
        glUseProgram(0);
    }

    // Quarter centres of the target: bottom-left, bottom-right, top-left, top-right.
    Rgba BottomLeft() { return ReadPixel(target->id, 16, 16); }
    Rgba BottomRight() { return ReadPixel(target->id, 48, 16); }
    Rgba TopLeft() { return ReadPixel(target->id, 16, 48); }
    Rgba TopRight() { return ReadPixel(target->id, 48, 48); }

    std::unique_ptr<Framebuffer> target;
};

} // namespace

TEST_F(SpriteDrawTest, TexturedQuadShowsEachTexelInItsPlace)
{
    // Row 0 of texture memory is the bottom row.
    const std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255,     // bottom: red, green
                                         0, 0, 255, 255, 255, 255, 255, 255}; // top: blue, white
    Texture texture(pixels.data(), {2, 2}, 4);
    Material material = SpriteMaterial(&texture);
    Draw(material);
    EXPECT_EQ(BottomLeft(), kRed);
    EXPECT_EQ(BottomRight(), kGreen);
    EXPECT_EQ(TopLeft(), kBlue);
    EXPECT_EQ(TopRight(), kWhite);

    // UvMin..UvMax picks a rectangle of the texture: here its right column.
    material.SetVec2("UvMin", {0.5f, 0.0f});
    Draw(material);
    EXPECT_EQ(BottomLeft(), kGreen);
    EXPECT_EQ(TopLeft(), kWhite);

    // Color tints, Alpha scales the alpha.
    material.SetVec2("UvMin", {0, 0});
    material.SetVec3("Color", {0.0f, 1.0f, 0.0f});
    material.SetFloat("Alpha", 0.6f);
    Draw(material);
    EXPECT_EQ(TopRight(), (Rgba{0, 255, 0, 153}));
}

TEST_F(SpriteDrawTest, ImageFilesAreFlippedOnLoad)
{
    const std::string path = "gpu_test_flip.png";
    // As stored in the file, top row first: red, green over blue, white.
    WritePng(path, 2, 2, 4, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    Texture texture(path);
    std::filesystem::remove(path);
    ASSERT_EQ(texture.size, glm::ivec2(2, 2));

    // Texture memory starts with the picture's bottom row.
    std::vector<uint8_t> memory(16);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, memory.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(memory, (std::vector<uint8_t>{0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255}));

    // Drawn, the picture stands upright.
    Material material = SpriteMaterial(&texture);
    Draw(material);
    EXPECT_EQ(TopLeft(), kRed);
    EXPECT_EQ(TopRight(), kGreen);
    EXPECT_EQ(BottomLeft(), kBlue);
    EXPECT_EQ(BottomRight(), kWhite);
}

TEST_F(SpriteDrawTest, EveryBindResendsTheRecordedUniforms)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture texture(white, {1, 1}, 4);
    // Two materials share one program; each bind must put its own values back.
    Material red = SpriteMaterial(&texture);
    Material green = SpriteMaterial(&texture);
    ASSERT_EQ(red.shader, green.shader);
    red.SetVec3("Color", {1, 0, 0});
    green.SetVec3("Color", {0, 1, 0});

    Draw(red);
    EXPECT_EQ(TopLeft(), kRed);
    Draw(green);
    EXPECT_EQ(TopLeft(), kGreen);
    Draw(red);
    EXPECT_EQ(TopLeft(), kRed);

    // Also after the program's value was changed behind the material's back.
    glUseProgram(red.shader->program);
    glUniform3f(glGetUniformLocation(red.shader->program, "Color"), 0, 0, 1);
    Draw(red);
    EXPECT_EQ(TopLeft(), kRed);
}

TEST_F(SpriteDrawTest, AnEntryKeepsItsFirstTypeAndUploadsTheNewBitsAsThatType)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture texture(white, {1, 1}, 4);
    Material material = SpriteMaterial(&texture);
    material.SetFloat("Alpha", 0.0f);
    // The bit pattern of 1.0f, recorded through SetInt into a Float entry.
    material.SetInt("Alpha", std::bit_cast<int32_t>(1.0f));
    EXPECT_EQ(material.FindUniform("Alpha")->type, UniformType::Float);
    EXPECT_EQ(material.FindUniform("Alpha")->As<float>(), 1.0f);

    LogCapture log;
    Draw(material);
    // Sent through glUniform1fv: the program reads 1.0 and no GL error is raised.
    EXPECT_EQ(TopLeft().a, 255);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SpriteDrawTest, TextureSlotsAndTheirErrors)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture texture(white, {1, 1}, 4);
    Material material = SpriteMaterial(&texture);
    LogCapture log;

    material.SetTexture(nullptr);
    EXPECT_EQ(log.Count("Nullptr texture passed", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(material.textures.at(0), &texture);

    Texture empty;
    material.SetTexture(&empty);
    EXPECT_EQ(log.Count("Texture is not complete", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(material.textures.at(0), &empty);
    EXPECT_EQ(material.textures.size(), 1u);
}

TEST_F(SpriteDrawTest, AnUnknownTypeTagIsReportedAndTheOthersStillUpload)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    Texture texture(white, {1, 1}, 4);
    Material material = SpriteMaterial(&texture);
    material.SetVec3("Color", {0, 0, 1});
    UniformValue odd;
    odd.type = static_cast<UniformType>(9);
    material.uniforms["AAA"] = odd; // first in name order
    // A name the program does not have is ignored without a message.
    material.SetFloat("NotInTheProgram", 3.0f);

    LogCapture log;
    Draw(material);
    EXPECT_EQ(log.Count("Vennor Hasnt implemented a uniform system for this type", LOG_LEVEL_ERROR), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(TopLeft(), kBlue);
}
