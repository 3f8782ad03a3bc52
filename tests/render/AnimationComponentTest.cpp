// AnimationComponent swapping its sprite's texture from key frame to key frame.
#include <nlohmann/json.hpp>

#include "AnimationTestSupport.h"
#include "base/FrameState.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "render/AnimationComponent.h"
#include "render/Sprite.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"

using namespace animtest;

namespace {

// Fixture for a component that animates a sprite; SetUp fixes each frame's time, and the helpers
// build an animated entity and read back the texture its sprite shows.
class AnimationComponentTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // At this step, with no frame time set in the clip, each Update moves the animation on by
        // one key frame, as the looping test's 1, 2, 0 sequence shows.
        Frame().deltaTime = 1.0 / 60.0;
    }
    // Resets the shared frame time so it does not carry into later tests; the timed test also
    // changes it.
    void TearDown() override { Frame().deltaTime = 0.0; }

    // An entity with a sprite and an animation reading `clip`.
    static AnimationComponent* Animated(Entity& entity, const std::string& clip)
    {
        entity.name = "Animated";
        AddComponent<SpriteComponent>(&entity);
        AnimationComponent* animation = AddComponent<AnimationComponent>(&entity);
        // Only the clip path is given: loading it fills clip, including its frame count and
        // key-frame textures, which the tests read straight after.
        animation->from_json(nlohmann::json{{"AnimationClip", clip}});
        return animation;
    }
    // The sprite's current texture is what the animation last put there; the tests compare
    // pointers against CachedTexture.
    static Texture* Shown(Entity& entity) { return GetComponent<SpriteComponent>(&entity)->GetTexture(); }
};

} // namespace

TEST_F(AnimationComponentTest, LoopingClipShowsFramesInTurnAndFlagsTheWrap)
{
    Entity entity;
    AnimationComponent* animation = Animated(entity, WriteClip("loop3", kThreeFrames));
    ASSERT_EQ(animation->clip.frameCount, 3);
    Texture* frames[] = {CachedTexture("Hunter_Walk_0.png"), CachedTexture("Hunter_Walk_1.png"),
                         CachedTexture("Hunter_Walk_2.png")};
    animation->playing = true;
    animation->loop = true;
    // Start at frame 0, so the first Update shows 1. The third Update steps from 2 past the end
    // back to 0, and only that update raises finishedThisUpdate.
    const int expected[] = {1, 2, 0, 1, 2};
    const bool wraps[] = {false, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        animation->Update();
        EXPECT_EQ(animation->currentFrame, expected[i]) << "update " << i;
        EXPECT_EQ(animation->finishedThisUpdate, wraps[i]) << "update " << i;
        EXPECT_EQ(Shown(entity), frames[expected[i]]) << "update " << i;
        EXPECT_TRUE(animation->playing);
    }
}

TEST_F(AnimationComponentTest, WithoutLoopTheLastFrameStaysAndPlayingStops)
{
    Entity entity;
    AnimationComponent* animation = Animated(entity, WriteClip("once3", kThreeFrames));
    Texture* last = CachedTexture("Hunter_Walk_2.png");
    animation->playing = true;
    // Two updates carry the clip from frame 0 to its last frame, 2, with playing still true.
    animation->Update();
    animation->Update();
    EXPECT_EQ(animation->currentFrame, 2);
    EXPECT_TRUE(animation->playing);
    EXPECT_FALSE(animation->finishedThisUpdate);

    // Without looping, stepping past frame 2 keeps frame 2, clears playing and raises the flag in
    // the same update.
    animation->Update(); // reaches the end
    EXPECT_EQ(animation->currentFrame, 2);
    EXPECT_FALSE(animation->playing);
    EXPECT_TRUE(animation->finishedThisUpdate);
    EXPECT_EQ(Shown(entity), last);

    animation->Update(); // stopped: the flag lasts one update
    EXPECT_FALSE(animation->finishedThisUpdate);
    EXPECT_EQ(animation->currentFrame, 2);
    EXPECT_EQ(Shown(entity), last);
}

TEST_F(AnimationComponentTest, FrameDurationHoldsEachFrameForItsTime)
{
    Entity entity;
    AnimationComponent* animation = Animated(entity, WriteClip("timed3", kThreeFrames));
    animation->clip.frameDuration = 0.05f;
    Frame().deltaTime = 0.02;
    // Play(true) lets the seventh update wrap from 2 back to 0, so here the clip loops.
    animation->Play(true);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        animation->Update();
        seen.push_back(animation->currentFrame);
    }
    // The first update advances at once, then every third one (0.05 s in 0.02 s steps).
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 2, 2, 2, 0}));
}

TEST_F(AnimationComponentTest, ComponentsNamingOneClipShareTheCachedResourceButNotTheirFrames)
{
    const std::string path = WriteClip("shared", kThreeFrames);
    Entity first, second;
    AnimationComponent* a = Animated(first, path);
    AnimationComponent* b = Animated(second, path);
    AnimationResource* cached = nullptr;
    // Both components were loaded from one path, yet the cache holds a single entry, and their
    // textures are the same pointers as the cached ones.
    ASSERT_TRUE(GetResource(path, cached));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(ResourceCache().count(path), 1u);
    EXPECT_EQ(a->clip.name, path);
    EXPECT_EQ(b->clip.keyFrames.size(), 3u);
    EXPECT_EQ(a->clip.keyFrames[0].texture, cached->keyFrames[0].texture);

    // Trimming one component's frames leaves the other's and the cache's untouched, so each
    // component keeps its own copy of the key frames.
    a->clip.keyFrames.pop_back();
    EXPECT_EQ(b->clip.keyFrames.size(), 3u);
    EXPECT_EQ(cached->keyFrames.size(), 3u);

    nlohmann::json out;
    a->to_json(out);
    // The clip's name, not its frames; no clip sets a frame time.
    EXPECT_EQ(out, (nlohmann::json{{"componentName", "AnimationComponent"},
                                   {"enabled", true},
                                   {"playOnStart", false},
                                   {"AnimationClip", path},
                                   {"frameSeconds", 0.0}}));
}

TEST_F(AnimationComponentTest, FromTheSceneItStartsStoppedWithItsClip)
{
    // Cleared before and after so FindEntity sees only this scene's entity and nothing is left for
    // other tests.
    ClearScene();
    BuildSceneFromString(R"({"SceneName": "A", "Entities": [{"EntityName": "Ghost", "ReferenceID": 1,
        "Components": [{"componentName": "SpriteComponent", "filename": "Ghost"},
                       {"componentName": "AnimationComponent", "AnimationClip": "Assets/Animations/Ghost_Float.json"}]}]})");
    Entity* ghost = FindEntity("Ghost");
    ASSERT_NE(ghost, nullptr);
    AnimationComponent* animation = GetComponent<AnimationComponent>(ghost);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->clip.frameCount, 2);
    EXPECT_FALSE(animation->playing);
    Texture* still = CachedTexture("Ghost.png");
    UpdateRootEntities();
    // Not yet playing, so an update leaves the sprite's own picture, named by its filename.
    EXPECT_EQ(GetComponent<SpriteComponent>(ghost)->GetTexture(), still);
    animation->Play(true);
    UpdateRootEntities();
    // One update after Play moves from frame 0 to frame 1.
    EXPECT_EQ(GetComponent<SpriteComponent>(ghost)->GetTexture(), CachedTexture("Ghost_Float_1.png"));
    ClearScene();
}

TEST_F(AnimationComponentTest, FramesWithoutTexturesAndSpritelessEntitiesAreSafe)
{
    // Frame 1 has no picture; "FrameCount" promises more frames than there are.
    const std::string clip = WriteClip("gappy", R"({"FrameCount": 4, "KeyFrames": [
        {"FrameIndex": 0, "Texture": "Hunter_Walk_0.png"}, {"FrameIndex": 1, "Texture": "NoSuchPicture.png"}]})");
    Entity entity;
    AnimationComponent* animation = Animated(entity, clip);
    Texture* standing = CachedTexture("Hunter.png");
    // A texture put up before playing shows which frames leave the sprite's picture as it was.
    GetComponent<SpriteComponent>(&entity)->material.SetTexture(standing);
    animation->Play(true);
    std::vector<Texture*> shown;
    for (int i = 0; i < 5; ++i) {
        animation->Update();
        shown.push_back(Shown(entity));
    }
    // Frames 1 to 3 leave the picture that was up; frame 0 shows its own.
    Texture* walk0 = CachedTexture("Hunter_Walk_0.png");
    // Trace over four frames: updates show frames 1, 2, 3, 0, 1. Frame 1's picture does not exist
    // and frames 2 and 3 have no key frame, so standing remains until frame 0, and walk0 then
    // stays through frame 1.
    EXPECT_EQ(shown, (std::vector<Texture*>{standing, standing, standing, walk0, walk0}));

    Entity bare;
    bare.name = "Bare";
    AnimationComponent* lonely = AddComponent<AnimationComponent>(&bare);
    lonely->from_json(nlohmann::json{{"AnimationClip", clip}});
    lonely->Play(true);
    for (int i = 0; i < 5; ++i)
        lonely->Update();
    // Without a sprite, Update still counts frames: from 0, five steps through four frames give 1,
    // 2, 3, 0, 1.
    EXPECT_EQ(lonely->currentFrame, 1);
}
