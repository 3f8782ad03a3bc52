// Particle emitters and the ghost haze: the wisps' movement inside their
// circle, freezing, the enlarged spread, drawing by pixels read back from a
// game window, one instanced draw for the whole set, the block's capacity and
// empty callbacks.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "base/FrameState.h"
#include "game/GhostParticle.h"
#include "render/ParticleComponent.h"
#include "support/LogCapture.h"
#include "windows/WindowTestSupport.h"

using windowtest::WindowSceneTest;

namespace {

// Counts the instanced indexed draws (the only way the shared quad is drawn
// instanced) by standing in for GLEW's entry point while alive.
class InstancedDrawCounter {
public:
    // Saves GLEW's instanced-draw entry point, empties the shared record and installs Count in its
    // place. `calls` and `original` are static, so only one counter may be alive at a time.
    InstancedDrawCounter()
    {
        original = __glewDrawElementsInstanced;
        calls.clear();
        __glewDrawElementsInstanced = &Count;
    }
    // Restoring the saved pointer puts GL drawing back as it was. Copies are deleted so this
    // happens only once.
    ~InstancedDrawCounter() { __glewDrawElementsInstanced = original; }
    InstancedDrawCounter(const InstancedDrawCounter&) = delete;
    InstancedDrawCounter& operator=(const InstancedDrawCounter&) = delete;

    // The instance count of every call, in order.
    static inline std::vector<int> calls;

private:
    // Forwards to the real entry point after recording, so the draw still reaches the rasteriser
    // and primitive queries still count it.
    static void GLAPIENTRY Count(GLenum mode, GLsizei count, GLenum type, const void* indices, GLsizei instances)
    {
        calls.push_back(instances);
        original(mode, count, type, indices, instances);
    }
    static inline PFNGLDRAWELEMENTSINSTANCEDPROC original = nullptr;
};

// Primitives the calls sent to the rasteriser.
template <class F>
GLuint PrimitivesDrawnBy(F&& draw)
{
    // GL_QUERY_RESULT waits until the query is finished, so the count covers everything `draw`
    // submitted. A quad counts as two triangles.
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_PRIMITIVES_GENERATED, query);
    draw();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    GLuint count = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &count);
    glDeleteQueries(1, &query);
    return count;
}

// Only colour counts. Alpha is ignored, so an unlit pixel is pure black in RGB.
bool Lit(const Rgba& c) { return c.r > 0 || c.g > 0 || c.b > 0; }

// A 128 x 128 pixel window whose camera shows 2 x 2 units: 64 pixels per
// unit, the world origin at pixel (64, 64).
class GhostHazeTest : public WindowSceneTest {
protected:
    static constexpr int kSize = 128;
    // 128 pixels across 2 units gives 64 pixels per unit.
    static constexpr float kPixelsPerUnit = 64.0f;

    void SetUp() override
    {
        WindowSceneTest::SetUp();
        if (IsSkipped())
            return;
        // Tests change the global delta time, so it is saved here and put back in TearDown.
        savedDeltaTime = Frame().deltaTime;
        // A fixed seed makes every rand() sequence in the test the same on each run.
        std::srand(20240611);
        camera = MakeCamera({0.0f, 0.0f, 1.0f}, 1.0f);
        window = MakeWindow("Haze", kSize, kSize, camera);
    }
    void TearDown() override
    {
        // The delta time was saved only when SetUp got past the skip check.
        if (!IsSkipped())
            Frame().deltaTime = savedDeltaTime;
        WindowSceneTest::TearDown();
    }

    static GhostParticle* MakeGhost(glm::vec3 position = {0.0f, 0.0f, 0.0f}, const char* name = "Ghost")
    {
        Entity* entity = CreateEntity(name);
        // Recalculating after setting the position makes the transform's derived values match it
        // before the haze is attached.
        entity->transform.position = position;
        entity->transform.RecalculateTransform();
        return AddGhostParticle(entity);
    }

    static void Updates(ParticleComponent* haze, int count)
    {
        for (int i = 0; i < count; ++i)
            haze->Update();
    }

    // The window content is rendered into a texture, and its ID is kept for the pixel reads below.
    void Render() { image = GameWindowManager::Get().RenderWindowContent(*window)->id; }
    Rgba At(int x, int y) const { return ReadPixel(image, x, y); }
    // The window's pixel of a world point.
    static glm::ivec2 PixelOf(glm::vec2 world)
    {
        // For example, world (0.5, 0.25) maps to (64 + 32, 64 + 16) = (96, 80).
        return glm::ivec2(std::lround(kSize / 2 + world.x * kPixelsPerUnit),
                          std::lround(kSize / 2 + world.y * kPixelsPerUnit));
    }
    int LitPixelCount() const
    {
        int lit = 0;
        // Pixels are RGBA bytes, so each step of 4 is one pixel and the alpha byte is skipped.
        const std::vector<uint8_t> pixels = ReadPixels(image, 0, 0, kSize, kSize);
        for (size_t i = 0; i < pixels.size(); i += 4)
            lit += pixels[i] || pixels[i + 1] || pixels[i + 2];
        return lit;
    }

    double savedDeltaTime = 0.0;
    CameraComponent* camera = nullptr;
    GameWindow* window = nullptr;
    GLuint image = 0;
};

TEST_F(GhostHazeTest, OnTheFirstUpdateEveryWispTakesADirectionAndFullLife)
{
    GhostParticle* haze = MakeGhost();
    ASSERT_NE(haze, nullptr);
    ASSERT_EQ(haze->particles.size(), 50u);
    Frame().deltaTime = 0.1;
    // A single update at 0.1 s sets up every wisp.
    haze->Update();
    bool quadrant[4] = {};
    for (const ParticleData& p : haze->particles) {
        EXPECT_FLOAT_EQ(p.life, 10.0f);
        EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-5f);
        EXPECT_EQ(p.position, glm::vec2(0.0f)); // it had no velocity to move with yet
        // Quadrant index: negative x adds 1 and negative y adds 2, so velocity (-0.6, 0.8) marks
        // quadrant 1.
        quadrant[(p.velocity.x < 0) + 2 * (p.velocity.y < 0)] = true;
    }
    // Fifty directions from one range of angles, not one direction for all.
    EXPECT_TRUE(quadrant[0] && quadrant[1] && quadrant[2] && quadrant[3]);
}

TEST_F(GhostHazeTest, WispsDriftOneUnitPerSecondAndTurnBackAtTheRim)
{
    GhostParticle* haze = MakeGhost();
    // At 0.05 s per update and one unit per second, no wisp may move more than 0.05 per update.
    // 200 updates make 10 seconds.
    Frame().deltaTime = 0.05;
    haze->Update();
    float farthest = 0.0f;
    for (int update = 0; update < 200; ++update) {
        const std::vector<ParticleData> before = haze->particles;
        haze->Update();
        for (size_t i = 0; i < before.size(); ++i) {
            const ParticleData& p = haze->particles[i];
            ASSERT_LE(glm::length(p.position - before[i].position), 0.05f + 1e-5f) << "wisp " << i;
            ASSERT_LE(glm::length(p.position), 0.75f + 1e-5f) << "wisp " << i;
            farthest = std::max(farthest, glm::length(p.position));
        }
    }
    EXPECT_NEAR(farthest, 0.75f, 1e-5f); // ten seconds at one unit per second reach the rim
}

TEST_F(GhostHazeTest, FrozenWispsKeepPlaceAndDirectionWhileLifeRunsDown)
{
    GhostParticle* haze = MakeGhost();
    Frame().deltaTime = 0.05;
    Updates(haze, 10);
    // Freezing after 10 updates leaves the wisps already moving.
    haze->frozen = true;
    const std::vector<ParticleData> atFreeze = haze->particles;
    const float lifeAtFreeze = atFreeze[0].life;

    Updates(haze, 30);
    for (size_t i = 0; i < atFreeze.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(haze->particles[i].position, atFreeze[i].position);
        EXPECT_EQ(haze->particles[i].velocity, atFreeze[i].velocity);
        // Thirty updates are expected to take 3.0 off life, which is 0.1 per update at this delta
        // time.
        EXPECT_NEAR(haze->particles[i].life, lifeAtFreeze - 3.0f, 1e-4f);
    }

    // When life runs out they still turn, and still stay where they are.
    int updates = 0;
    // The loop runs until life jumps back above its value at the freeze, meaning it has run out
    // and refilled. It is capped at 200 updates so it cannot hang.
    while (haze->particles[0].life < lifeAtFreeze && updates++ < 200)
        haze->Update();
    int turned = 0;
    for (size_t i = 0; i < atFreeze.size(); ++i) {
        EXPECT_EQ(haze->particles[i].position, atFreeze[i].position);
        EXPECT_FLOAT_EQ(haze->particles[i].life, 10.0f);
        turned += haze->particles[i].velocity != atFreeze[i].velocity;
    }
    // More than 40 of the 50 wisps must have a new direction, which allows a few random repeats.
    EXPECT_GT(turned, 40);
}

TEST_F(GhostHazeTest, EnlargedHazeSpreadsToRadiusTwoAndIsPulledBackAtTheNextUpdate)
{
    GhostParticle* haze = MakeGhost();
    haze->enlarged = true;
    Frame().deltaTime = 0.1;
    // 300 updates at 0.1 s make 30 seconds of drift inside the radius-2 circle.
    Updates(haze, 300);
    float farthest = 0.0f;
    for (const ParticleData& p : haze->particles) {
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-5f);
        farthest = std::max(farthest, glm::length(p.position));
    }
    EXPECT_GT(farthest, 1.5f);

    // Where each wisp would be after its next step, to know who crosses the small circle.
    std::vector<float> nextDistance;
    for (const ParticleData& p : haze->particles)
        nextDistance.push_back(glm::length(p.position + p.velocity * 0.1f));
    haze->enlarged = false;
    haze->Update();
    int pulled = 0;
    for (size_t i = 0; i < nextDistance.size(); ++i) {
        SCOPED_TRACE(i);
        const float distance = glm::length(haze->particles[i].position);
        if (nextDistance[i] > 0.75f) {
            // A wisp that would cross the small circle is placed exactly on it, not left outside.
            EXPECT_NEAR(distance, 0.75f, 1e-5f);
            ++pulled;
        } else {
            EXPECT_LE(distance, 0.75f);
        }
    }
    EXPECT_GT(pulled, 0);
}

TEST_F(GhostHazeTest, WispsDrawAtTheGhostSmallOrEnlarged)
{
    // Wisps 0.075 units wide are under 5 pixels across, 0.27 units over 17.
    struct Case {
        bool enlarged;
        bool litFivePixelsOut;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.enlarged ? "enlarged" : "small");
        ClearScene();
        // Each case starts from a cleared scene with a fresh camera and window.
        window = MakeWindow("Haze", kSize, kSize, camera = MakeCamera({0.0f, 0.0f, 1.0f}, 1.0f));
        GhostParticle* haze = MakeGhost({0.5f, 0.25f, 0.0f});
        haze->visible = true;
        haze->enlarged = c.enlarged;
        // One wisp on the ghost, the others far out of sight.
        for (size_t i = 0; i < haze->particles.size(); ++i)
            haze->particles[i].position = i == 0 ? glm::vec2(0.0f) : glm::vec2(40.0f, 40.0f);
        Render();
        const glm::ivec2 centre = PixelOf({0.5f, 0.25f});
        EXPECT_TRUE(Lit(At(centre.x, centre.y)));
        // At 64 pixels per unit, 0.075 units is 4.8 pixels and 0.27 is 17.28. Five pixels out is
        // lit only when the radius is about 8.6.
        EXPECT_EQ(Lit(At(centre.x + 5, centre.y)), c.litFivePixelsOut);
        EXPECT_EQ(Lit(At(centre.x, centre.y - 5)), c.litFivePixelsOut);
        EXPECT_FALSE(Lit(At(centre.x + 10, centre.y)));
        // The model matrix's first diagonal entry carries the wisp's width.
        EXPECT_EQ(haze->particles[0].model[0][0], c.enlarged ? 0.27f : 0.075f);
    }
}

TEST_F(GhostHazeTest, WispsAreRoundAndSoft)
{
    GhostParticle* haze = MakeGhost();
    haze->visible = true;
    haze->enlarged = true;
    for (ParticleData& p : haze->particles)
        p.position = glm::vec2(40.0f, 40.0f);
    haze->particles[0].position = glm::vec2(0.0f);
    Render();
    // The enlarged wisp is 17.28 pixels wide with a half-width of 8.64. The corner sample is 7
    // pixels out on both axes, so it lies inside the quad but about 9.9 pixels from the centre,
    // outside the circle.
    const Rgba centre = At(64, 64), halfway = At(68, 64), corner = At(64 + 7, 64 + 7);
    // The quad's corner lies outside the inscribed circle.
    EXPECT_FALSE(Lit(corner));
    // Brightest in the middle, fading outwards, pale cyan rather than grey.
    EXPECT_GT(centre.g, halfway.g);
    EXPECT_GT(halfway.g, 0);
    EXPECT_GE(centre.b, centre.r);
    EXPECT_GT(halfway.b, halfway.r);
}

TEST_F(GhostHazeTest, OverlappingWispsAddUpInsteadOfHidingEachOther)
{
    GhostParticle* haze = MakeGhost();
    haze->visible = true;
    for (ParticleData& p : haze->particles)
        p.position = glm::vec2(40.0f, 40.0f);
    haze->particles[0].position = glm::vec2(0.0f);
    Render();
    const Rgba one = At(64, 64);
    haze->particles[1].position = glm::vec2(0.0f);
    Render();
    const Rgba two = At(64, 64);
    // With additive blending, two wisps give well over one and a half times the green of one.
    EXPECT_GT(two.g, one.g + one.g / 2);
}

TEST_F(GhostHazeTest, InvisibleWispsMoveButDrawNothing)
{
    GhostParticle* haze = MakeGhost();
    Frame().deltaTime = 0.05;
    Updates(haze, 5);
    const std::vector<ParticleData> before = haze->particles;
    Updates(haze, 5);
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i)
        moved += haze->particles[i].position != before[i].position;
    // Invisible wisps still move: all 50 positions change over five updates.
    EXPECT_EQ(moved, 50);

    Render();
    // The draw below goes straight into the window's target, outside the window render.
    window->BindRenderTarget();
    EXPECT_EQ(PrimitivesDrawnBy([&] { haze->Draw(camera); }), 0u);
    EXPECT_EQ(LitPixelCount(), 0);

    haze->visible = true;
    Render();
    EXPECT_GT(LitPixelCount(), 0);
}

TEST_F(GhostHazeTest, FiftyWispsAreOneInstancedDraw)
{
    GhostParticle* haze = MakeGhost();
    haze->visible = true;
    Frame().deltaTime = 0.05;
    Updates(haze, 5);
    Render();
    window->BindRenderTarget();
    InstancedDrawCounter counter;
    // 50 instances of a two-triangle quad make 100 primitives.
    EXPECT_EQ(PrimitivesDrawnBy([&] { haze->Draw(camera); }), 100u);
    EXPECT_EQ(InstancedDrawCounter::calls, std::vector<int>{50});
}

TEST_F(GhostHazeTest, MoreWispsThanTheBlockHoldsDrawTheFirst200WithOneWarningPerEmitter)
{
    LogCapture log;
    GhostParticle* first = MakeGhost({0.0f, 0.0f, 0.0f}, "Crowded");
    GhostParticle* second = MakeGhost({0.0f, 0.0f, 0.0f}, "Packed");
    first->particles.resize(250);
    // Both emitters hold more than the 200 the block has room for: 250 and 201.
    second->particles.resize(201);
    for (GhostParticle* haze : {first, second})
        haze->visible = true;
    Render();
    window->BindRenderTarget();
    // Drains any earlier GL errors, so the check after the draws sees only errors from these
    // draws.
    while (glGetError() != GL_NO_ERROR) {
    }
    InstancedDrawCounter counter;
    for (int frame = 0; frame < 3; ++frame) {
        // Only the first 200 wisps are drawn: 200 x 2 = 400 primitives.
        EXPECT_EQ(PrimitivesDrawnBy([&] { first->Draw(camera); }), 400u);
        second->Draw(camera);
    }
    // Three frames times two emitters give six calls, each capped at 200.
    EXPECT_EQ(InstancedDrawCounter::calls, (std::vector<int>{200, 200, 200, 200, 200, 200}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); // nothing written past the block
    // 22400 bytes for 200 particles is 112 bytes per particle.
    EXPECT_EQ(first->particleBuffer.byteSize, 22400);

    int warnings = 0;
    for (const LoggedLine& line : log.Lines())
        warnings += line.level == LOG_LEVEL_WARNING;
    // One warning per emitter even after three frames of drawing.
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(log.Contains("Crowded: 250 particles"));
    EXPECT_TRUE(log.Contains("Packed: 201 particles"));
}

TEST_F(GhostHazeTest, EmptyCallbacksDoNothing)
{
    Entity* entity = CreateEntity("Bare");
    // A plain ParticleComponent that sets no callbacks.
    ParticleComponent* bare = AddComponent<ParticleComponent>(entity);
    ASSERT_NE(bare, nullptr);
    bare->particles.resize(3);
    bare->visible = true;
    GhostParticle* cleared = MakeGhost();
    // With its callbacks removed, the ghost haze must neither move nor draw.
    cleared->onUpdate = nullptr;
    cleared->onDraw = nullptr;
    cleared->visible = true;
    const std::vector<ParticleData> before = cleared->particles;

    Render();
    window->BindRenderTarget();
    GLuint primitives = 0;
    EXPECT_NO_THROW(primitives = PrimitivesDrawnBy([&] {
                        for (ParticleComponent* haze : {bare, static_cast<ParticleComponent*>(cleared)}) {
                            haze->Update();
                            haze->Draw(camera);
                        }
                    }));
    EXPECT_EQ(primitives, 0u);
    // Particle 7's life is unchanged, so Update ran no particle logic.
    EXPECT_EQ(cleared->particles[7].life, before[7].life);
    // The frame loop's own walks reach them too.
    EXPECT_NO_THROW(UpdateRootEntities());
    EXPECT_NO_THROW(Render());
}

TEST_F(GhostHazeTest, StartGivesEveryEmitterAZeroedBlockOf200Particles)
{
    GhostParticle* haze = MakeGhost();
    ASSERT_EQ(haze->particleBuffer.byteSize, 22400);
    // The vector is filled with 0xAB, so any zeros must come from the buffer read.
    std::vector<uint8_t> bytes(22400, 0xAB);
    glGetNamedBufferSubData(haze->particleBuffer.id, 0, 22400, bytes.data());
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 22400);
}

TEST_F(GhostHazeTest, ASecondHazeOnOneEntityIsRefused)
{
    LogCapture log;
    GhostParticle* haze = MakeGhost();
    Entity* ghost = haze->entity;
    // Adding a second haze returns null, logs one warning and leaves the first component in place.
    EXPECT_EQ(AddGhostParticle(ghost), nullptr);
    EXPECT_EQ(log.Count("Ghost: could not add component of type: class GhostParticle. "
                        "This entity already has the component.",
                        LOG_LEVEL_WARNING),
              1);
    EXPECT_EQ(ghost->components.size(), 1u);
    EXPECT_EQ(GetGhostParticle(ghost), haze);
    // A lookup by the base type finds the same ghost component.
    EXPECT_EQ(GetComponent<ParticleComponent>(ghost), haze);
    EXPECT_EQ(GetGhostParticle(CreateEntity("Plain")), nullptr);
    EXPECT_EQ(GetGhostParticle(nullptr), nullptr);
}

TEST_F(GhostHazeTest, DrawingLeavesThePassBlendingAndDepthWritesAsItFoundThem)
{
    GhostParticle* haze = MakeGhost();
    haze->visible = true;
    window->BindRenderTarget();
    for (const bool blendOn : {false, true}) {
        SCOPED_TRACE(blendOn ? "blending on" : "blending off");
        // Both blend states are tried, so Draw must restore the state it found, not just switch
        // blending on or off.
        blendOn ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_TRUE);
        haze->Draw(camera);
        EXPECT_EQ(glIsEnabled(GL_BLEND), blendOn ? GL_TRUE : GL_FALSE);
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &src);
        // Only the RGB source factor and the alpha destination factor are read back.
        glGetIntegerv(GL_BLEND_DST_ALPHA, &dst);
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
        GLboolean depthWrites = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        EXPECT_EQ(depthWrites, GL_TRUE);
    }
}

TEST_F(GhostHazeTest, ANearerSpriteHidesTheWisps)
{
    constexpr Rgba kNavy{10, 14, 40, 255};
    // The sprite is 64 pixels wide at 64 pixels per unit and centred at x 0.5, so it covers world
    // x 0 to 1 (pixels 64 to 128). At z 0.5 it is nearer the camera than the ghost at z 0.
    MakeSprite(SolidTexture(64, 128, kNavy), {0.5f, 0.0f, 0.5f}, 64.0f, "Wall"); // covers x 0..1
    GhostParticle* haze = MakeGhost();
    haze->visible = true;
    haze->enlarged = true;
    for (ParticleData& p : haze->particles)
        p.position = glm::vec2(40.0f, 40.0f);
    haze->particles[0].position = glm::vec2(0.0f);
    Render();
    // Pixel 60 is left of the sprite, so the wisp shows there. Pixel 68 shows only the sprite.
    EXPECT_TRUE(Lit(At(60, 64)));
    EXPECT_EQ(At(68, 64), kNavy);
}

// Two ghosts in a dark room after a few seconds of drift: a small haze and a
// chasing one. The picture is kept for a human to look at; the test checks
// that each cloud stays inside its circle.
TEST_F(GhostHazeTest, ACloudOfWispsAroundTwoGhosts)
{
    constexpr int kWide = 512, kHigh = 320;
    ClearScene();
    // An orthographic size of 2.5 shows 5 units over 320 pixels, which is 64 pixels per unit.
    camera = MakeCamera({0.0f, 0.0f, 1.0f}, 2.5f); // 64 pixels per unit
    window = MakeWindow("Cloud", kWide, kHigh, camera);
    // The room sits behind everything at z -1 and fills the whole window.
    MakeSprite(SolidTexture(kWide, kHigh, Rgba{8, 10, 24, 255}), {0.0f, 0.0f, -1.0f}, 64.0f, "Room");
    const glm::vec2 smallAt(-2.5f, 0.0f), wideAt(1.25f, 0.0f);
    GhostParticle* small = MakeGhost({smallAt, 0.0f}, "Patrol");
    GhostParticle* wide = MakeGhost({wideAt, 0.0f}, "Chaser");
    wide->enlarged = true;
    small->visible = wide->visible = true;
    Frame().deltaTime = 1.0 / 60;
    // 600 frames at 1/60 s make ten seconds of drift.
    for (int frame = 0; frame < 600; ++frame) {
        small->Update();
        wide->Update();
    }
    Render();
    const std::vector<uint8_t> pixels = ReadPixels(image, 0, 0, kWide, kHigh);
    std::filesystem::create_directories("test-output");
    EXPECT_TRUE(SavePng("test-output/particles.png", pixels, kWide, kHigh));

    int lit[2] = {};
    for (int y = 0; y < kHigh; ++y)
        for (int x = 0; x < kWide; ++x) {
            const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWide + x) * 4];
            if (p[1] <= 10) // the room is green 10
                continue;
            // Converts the pixel centre to world units, with the origin at the window's middle.
            const glm::vec2 world((x + 0.5f - kWide / 2) / 64.0f, (y + 0.5f - kHigh / 2) / 64.0f);
            // The allowed distance is the circle radius, plus half a wisp's width (0.0375 small,
            // 0.135 enlarged), plus 0.02 of slack.
            const bool nearSmall = glm::length(world - smallAt) <= 0.75f + 0.0375f + 0.02f;
            const bool nearWide = glm::length(world - wideAt) <= 2.0f + 0.135f + 0.02f;
            ASSERT_TRUE(nearSmall || nearWide) << "lit pixel " << x << ", " << y;
            // A pixel inside both zones counts toward the wide haze.
            ++lit[nearWide ? 1 : 0];
        }
    EXPECT_GT(lit[0], 30);
    EXPECT_GT(lit[1], lit[0]);
}

} // namespace
