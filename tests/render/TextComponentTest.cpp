// TextComponent: its scene keys, its registry row, and drawing at the
// entity's world position and scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "TextTestSupport.h"
#include "base/Context.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "render/text/FontLibrary.h"
#include "render/text/TextComponent.h"
#include "support/LogCapture.h"

namespace {
// Draws with no camera, then reads the FontScale uniform back from the renderer's material. A
// missing uniform returns (-1, -1), so the float checks fail instead of dereferencing null.
glm::vec2 FontScaleAfterDraw(TextComponent& text)
{
    text.Draw(nullptr);
    const UniformValue* value = text.renderer.drawMaterial.FindUniform("FontScale");
    return value ? value->As<glm::vec2>() : glm::vec2(-1.0f);
}
} // namespace

// Unless the test is skipped, each test starts with pending GL errors drained and a 200 x 100
// TextTarget begun. The target is optional so that a skipped test builds none.
class TextComponentTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (!IsSkipped()) {
            DrainGlErrors();
            target.emplace(200, 100);
            target->Begin();
        }
    }
    std::optional<TextTarget> target;
};

TEST_F(TextComponentTest, RegisteredForTheFirstPass)
{
    // The registry must hold a row under "TextComponent" that names the same class and runs in the
    // First pass.
    const ComponentRow* row = Ctx().components->Find("TextComponent");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->className, "TextComponent");
    EXPECT_EQ(row->pass, ComponentPass::First);
}

TEST_F(TextComponentTest, NewComponentShowsDefaultTextInTheGameFont)
{
    Entity entity;
    TextComponent* text = AddComponent<TextComponent>(&entity);
    ASSERT_NE(text, nullptr);
    // The constructor's defaults are the text "Default Text", the ThaleahFat font from the font
    // library and size 12.
    EXPECT_EQ(text->renderer.text, u"Default Text");
    EXPECT_EQ(text->renderer.font, GetFont("ThaleahFat_TTF.ttf"));
    EXPECT_FLOAT_EQ(text->renderer.fontSize, 12.0f);
}

TEST_F(TextComponentTest, SceneKeysAndTheirDefaults)
{
    Entity entity;
    TextComponent* text = AddComponent<TextComponent>(&entity);
    // Non-default layout values are set first, so the checks below show that from_json resets
    // alignment, direction and depthTest rather than leaving them as they were.
    text->renderer.alignment = 1;
    text->renderer.direction = 1;
    text->renderer.depthTest = false;

    // Without "fontSize" the text draws at size 1, not the constructor's 12.
    text->from_json({{"componentName", "TextComponent"}, {"enabled", false}, {"text", "Gr\xC3\xBC\xC3\x9F" "e"}});
    EXPECT_FALSE(text->enabled);
    EXPECT_EQ(text->renderer.text, u"Grüße");
    EXPECT_FLOAT_EQ(text->renderer.fontSize, 1.0f);
    EXPECT_EQ(text->renderer.alignment, -1);
    EXPECT_EQ(text->renderer.direction, 0);
    EXPECT_TRUE(text->renderer.depthTest);
    // With an entity of scale 1, FontScale is 0.0008 per axis for each unit of fontSize. Size 1
    // gives 0.0008, and size 12 below gives 12 × 0.0008 = 0.0096.
    const glm::vec2 sizeOne = FontScaleAfterDraw(*text);
    EXPECT_FLOAT_EQ(sizeOne.x, 0.0008f);
    EXPECT_FLOAT_EQ(sizeOne.y, 0.0008f);

    // "fontSize" 12 at scale 1: 0.0096 world units per font pixel.
    text->from_json({{"componentName", "TextComponent"}, {"fontSize", 12}});
    EXPECT_TRUE(text->renderer.text.empty()); // no "text": the empty text
    // The second from_json emptied the text, so a letter is set again before drawing.
    text->renderer.SetText(u"A");
    const glm::vec2 sizeTwelve = FontScaleAfterDraw(*text);
    EXPECT_FLOAT_EQ(sizeTwelve.x, 0.0096f);
    EXPECT_FLOAT_EQ(sizeTwelve.y, 0.0096f);
}

TEST_F(TextComponentTest, DrawsAtTheWorldPositionWithTheWorldScale)
{
    // The parent is at (100, 20) with scale (2, 3). The child sits at (5, 10) with rotation 0.6
    // and half scale, and is linked both ways by hand. Recalculating the parent computes both
    // world matrices.
    Entity parent("Sign", glm::vec3(100.0f, 20.0f, 0.0f), 0.0f, glm::vec3(2.0f, 3.0f, 1.0f));
    Entity* child = new Entity("Label", glm::vec3(5.0f, 10.0f, 0.0f), 0.6f, glm::vec3(0.5f, 0.5f, 1.0f));
    child->parent = &parent;
    parent.children.push_back(child);
    parent.transform.RecalculateTransform();

    TextComponent* text = AddComponent<TextComponent>(child);
    // FontSizeForPixels(0.2f) makes one font pixel 0.2 target pixels at unit scale.
    text->from_json({{"componentName", "TextComponent"}, {"text", "I"}, {"fontSize", FontSizeForPixels(0.2f)}});
    // Scale: the lengths of the x and y parts of the world matrix's first two
    // columns, here parent scale (2, 3) times the child's rotated half scale.
    const float c = std::cos(0.6f), s = std::sin(0.6f);
    // cos 0.6 ≈ 0.825 and sin 0.6 ≈ 0.565, so expected ≈ (0.5 × √5.594, 0.5 × √7.406) ≈ (1.183,
    // 1.361). The font scale is 0.2 times that, about (0.237, 0.272).
    const glm::vec2 expected(0.5f * std::sqrt(4 * c * c + 9 * s * s), 0.5f * std::sqrt(4 * s * s + 9 * c * c));
    const glm::vec2 scale = FontScaleAfterDraw(*text);
    EXPECT_NEAR(scale.x, 0.2f * expected.x, 1e-6f);
    EXPECT_NEAR(scale.y, 0.2f * expected.y, 1e-6f);
    const glm::mat4& m = child->transform.model;
    // The model matrix sent to the shader carries the child's world translation unchanged.
    EXPECT_FLOAT_EQ(Transforms().model[3][0], m[3][0]);
    EXPECT_FLOAT_EQ(Transforms().model[3][1], m[3][1]);

    // The 'I' shows just right of the entity, around the glyph's centre.
    const std::vector<uint8_t> pixels = target->Pixels();
    // Records hold quad centres, so the world position plus the first offset, scaled, lands inside
    // the 'I'. World units are read here as target pixels.
    const glm::vec2 at = glm::vec2(m[3]) + text->renderer.block.records[0].offset * scale;
    EXPECT_GT(target->At(pixels, int(at.x), int(at.y)).a, 200);
    int lit = 0;
    // Starting at byte 3 and stepping by 4 reads each RGBA pixel's alpha. Between 20 and 400 lit
    // pixels means one small glyph: not nothing and not a filled target.
    for (size_t i = 3; i < pixels.size(); i += 4)
        lit += pixels[i] > 0;
    EXPECT_GT(lit, 20);
    EXPECT_LT(lit, 400);
}

TEST_F(TextComponentTest, BuiltFromASceneDocument)
{
    // The scene is cleared before and after, so FindEntity sees only this document's entity and
    // later tests inherit nothing.
    ClearScene();
    BuildScene(nlohmann::json::parse(R"({"SceneName": "TextScene", "Entities": [
        {"ReferenceID": 7001, "EntityName": "Title",
         "Transform": {"position": {"x": 1, "y": 2, "z": 0}},
         "Components": [{"componentName": "TextComponent", "enabled": true, "text": "Gloom", "fontSize": 3.5}]}]})"));
    Entity* title = FindEntity("Title");
    ASSERT_NE(title, nullptr);
    TextComponent* text = GetComponent<TextComponent>(title);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->renderer.text, u"Gloom");
    // The fractional size 3.5 comes through the scene loader unrounded.
    EXPECT_FLOAT_EQ(text->renderer.fontSize, 3.5f);
    ClearScene();
}

TEST_F(TextComponentTest, ToJsonWritesTheTextAndSizeAsUtf8)
{
    Entity entity;
    TextComponent* text = AddComponent<TextComponent>(&entity);
    // The text holds a four-byte UTF-8 sequence and a two-byte one. to_json must give back the
    // same bytes and log nothing.
    text->from_json({{"text", "Boo \xF0\x9F\x91\xBB caf\xC3\xA9"}, {"fontSize", 2.5}});
    LogCapture log;
    // The output starts as an empty object, so the comparison sees only the keys to_json writes.
    nlohmann::json out = nlohmann::json::object();
    text->to_json(out);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(out, (nlohmann::json{{"componentName", "TextComponent"},
                                   {"enabled", true},
                                   {"text", "Boo \xF0\x9F\x91\xBB caf\xC3\xA9"},
                                   {"fontSize", 2.5},
                                   // The look our own pages give texts, here at its defaults.
                                   {"color", {{"x", 1.0}, {"y", 1.0}, {"z", 1.0}, {"w", 1.0}}},
                                   {"alignment", -1},
                                   {"shadowColor", {{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 0.0}}},
                                   {"shadowOffset", {{"x", 0.0}, {"y", 0.0}}},
                                   {"boldOffset", 0.0},
                                   {"drawnLast", false}}));
}
