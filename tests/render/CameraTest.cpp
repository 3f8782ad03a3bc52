// Cameras: view, projection, visible rectangle, the rectangle test, the
// transparent set, and the camera component's scene keys.
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "render/Camera.h"
#include "render/Renderable.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// glm::mat4 is indexed [column][row]. Each element is compared within 1e-5, and a failure names
// its position.
void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected)
{
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "element [" << c << "][" << r << "]";
}

// Uses the scene helpers of WindowSceneTest: MakeCamera, MakeWindow, MakeSprite and ClearScene.
class CameraTest : public WindowSceneTest {};

TEST_F(CameraTest, AnUnrotatedCameraViewIsAPlainTranslation)
{
    // A camera at (2, -3, 1) with no rotation gets a view that is the translation by the negated
    // position, (-2, 3, -1).
    CameraComponent* camera = MakeCamera({2.0f, -3.0f, 1.0f}, 1.0f);
    ExpectMatrixNear(GetView(camera), glm::translate(glm::mat4(1.0f), glm::vec3(-2.0f, 3.0f, -1.0f)));
    // A null camera gives the identity view.
    ExpectMatrixNear(GetView(nullptr), glm::mat4(1.0f));
}

TEST_F(CameraTest, ARotatedCameraViewIsTheLookAtOfItsAxes)
{
    CameraComponent* camera = MakeCamera({1.0f, 2.0f, 3.0f}, 1.0f);
    // RecalculateTransform must run after the rotation changes so that model reflects it before
    // GetView reads it.
    camera->entity->transform.rotation = 0.5f;
    camera->entity->transform.RecalculateTransform();
    const glm::mat4& world = camera->entity->transform.model;
    const glm::vec3 eye(world[3]);
    // The expected view looks from the camera's position along the negative of the model's third
    // column, with the second column as up.
    ExpectMatrixNear(GetView(camera), glm::lookAtRH(eye, eye - glm::vec3(world[2]), glm::vec3(world[1])));
    // The view undoes the camera's own transform.
    ExpectMatrixNear(GetView(camera) * world, glm::mat4(1.0f));
}

TEST(CameraProjection, MatchesTheOrthographicMatrixOfTheTargetSize)
{
    CameraComponent camera;
    camera.orthographicSize = 5.0f;
    const glm::mat4 p = GetProjection(&camera, 1600, 900);
    // Half-height 5 times the aspect 1600/900 = 16/9 gives a half-width of about 8.89; depth runs
    // from -100 to 100.
    ExpectMatrixNear(p, glm::ortho(-5.0f * 16 / 9, 5.0f * 16 / 9, -5.0f, 5.0f, -100.0f, 100.0f));
    // The depth term is -2/(far - near) = -2/200 = -0.01.
    EXPECT_FLOAT_EQ(p[2][2], -0.01f);
    // No camera: half-height 1.
    ExpectMatrixNear(GetProjection(nullptr, 320, 240), glm::ortho(-4.0f / 3, 4.0f / 3, -1.0f, 1.0f, -100.0f, 100.0f));
}

TEST_F(CameraTest, TheVisibleRectFollowsTheTargetWindowsPixelSize)
{
    CameraComponent* camera = MakeCamera({3.0f, 4.0f, 1.0f}, 5.0f);
    // Without a window the rectangle is square, 2 × orthographicSize on each side, and centred on
    // the camera's x and y.
    Rect alone = GetVisibleRect(*camera);
    EXPECT_EQ(alone.center, glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(alone.size, glm::vec2(10.0f, 10.0f)); // square without a window

    MakeWindow("Wide", 1600, 900, camera);
    Rect rect = GetVisibleRect(*camera);
    // With a 1600×900 window the width becomes 2 × 5 × 16/9 ≈ 17.78, while the height stays 10.
    EXPECT_NEAR(rect.size.x, 2 * 5.0f * 1600 / 900, 1e-4f);
    EXPECT_FLOAT_EQ(rect.size.y, 10.0f);
}

TEST(RectsOverlap, EdgesThatTouchOverlapAndAGapDoesNot)
{
    const Rect a{{0, 0}, {2, 2}};
    struct Case {
        Rect b;
        bool overlaps;
    } cases[] = {
        {{{2, 0}, {2, 2}}, true},         // shares the right edge
        {{{0, -2}, {2, 2}}, true},        // shares the bottom edge
        {{{2, 2}, {2, 2}}, true},         // shares a corner
        {{{2.001f, 0}, {2, 2}}, false},   // a hair to the right
        {{{0, 0}, {0.5f, 0.5f}}, true},   // inside
        {{{0, 2.5f}, {1, 0.9f}}, false},  // above
    };
    for (const Case& c : cases) {
        // Each pair is tested both ways round, so the overlap test must be symmetric.
        EXPECT_EQ(RectsOverlap(a, c.b), c.overlaps) << c.b.center.x << "," << c.b.center.y;
        EXPECT_EQ(RectsOverlap(c.b, a), c.overlaps);
    }
}

TEST_F(CameraTest, TheTransparentSetHoldsEachComponentOnceAndForgetsDestroyedOnes)
{
    SpriteComponent* sprite = MakeSprite(nullptr, {0, 0, 0});
    SpriteComponent* other = MakeSprite(nullptr, {0, 0, 0});
    const size_t before = TransparentSet().size();
    SetRenderMode(sprite, IRenderableComponent::Transparent);
    // Setting Transparent a second time must not add a second entry.
    SetRenderMode(sprite, IRenderableComponent::Transparent);
    EXPECT_EQ(TransparentSet().size(), before + 1);
    SetRenderMode(other, IRenderableComponent::Opaque); // opaque stays out, nothing changes
    EXPECT_EQ(TransparentSet().size(), before + 1);
    EXPECT_EQ(TransparentSet().count(other), 0u);

    SetRenderMode(other, IRenderableComponent::Transparent);
    ClearScene(); // OnDestroy of both, before their entities go
    EXPECT_EQ(TransparentSet().size(), before);
}

TEST(CameraComponentJson, ReadsEnabledAndAnOptionalSizeAndWritesThemBack)
{
    CameraComponent camera;
    // Only the keys present are read, so orthographicSize keeps its default of 1.
    camera.from_json({{"componentName", "CameraComponent"}, {"enabled", false}});
    EXPECT_FALSE(camera.enabled);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 1.0f); // absent: unchanged
    camera.from_json({{"enabled", true}, {"orthographicSize", 7}});
    EXPECT_FLOAT_EQ(camera.orthographicSize, 7.0f);

    nlohmann::json out;
    camera.to_json(out);
    // to_json writes componentName, orthographicSize and enabled.
    EXPECT_EQ(out, (nlohmann::json{{"componentName", "CameraComponent"}, {"orthographicSize", 7.0f}, {"enabled", true}}));
}

} // namespace
