// Helpers for the camera, sprite and game-window tests: a clean scene and
// window list around every test, textures of plain colours, cameras, sprites
// and windows of exact pixel sizes.
#pragma once
#include <memory>
#include <vector>

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "ecs/Component.h"
#include "ecs/Entity.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "support/GlContext.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace windowtest {

// Starts and ends with no entities, no windows and the real screen size.
class WindowSceneTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        ClearScene();
        SetScreenSizeOverride({0, 0});
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        ClearScene();
        SetScreenSizeOverride({0, 0});
        textures.clear();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
    }

    // w x h pixels: the left half `left`, the right half `right`.
    Texture* TwoColourTexture(int w, int h, Rgba left, Rgba right)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = x < w / 2 ? left : right;
                uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        textures.push_back(std::make_unique<Texture>(pixels.data(), glm::ivec2(w, h), 4));
        return textures.back().get();
    }
    Texture* SolidTexture(int w, int h, Rgba colour) { return TwoColourTexture(w, h, colour, colour); }

    // A root entity with a camera of this orthographic size.
    static CameraComponent* MakeCamera(glm::vec3 position, float orthographicSize)
    {
        Entity* entity = CreateEntity("Camera");
        entity->transform.position = position;
        entity->transform.RecalculateTransform();
        CameraComponent* camera = AddComponent<CameraComponent>(entity);
        camera->orthographicSize = orthographicSize;
        return camera;
    }

    // A root entity with an opaque sprite showing `texture`.
    static SpriteComponent* MakeSprite(Texture* texture, glm::vec3 position, float pixelsPerUnit = 100.0f,
                                       const char* name = "Sprite")
    {
        Entity* entity = CreateEntity(name);
        entity->transform.position = position;
        entity->transform.RecalculateTransform();
        SpriteComponent* sprite = AddComponent<SpriteComponent>(entity);
        if (texture)
            sprite->material.SetTexture(texture);
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }

    // A window of exactly w x h pixels (the whole of a w x h screen), appended
    // to the manager's list.
    static GameWindow* MakeWindow(const char* name, int w, int h, CameraComponent* camera = nullptr)
    {
        GameWindow* window =
            GameWindowManager::Get().AddWindow(std::make_unique<GameWindow>(name, glm::vec2(1.0f), glm::ivec2(w, h)));
        if (camera)
            window->SetCamera(camera);
        return window;
    }

    std::vector<std::unique_ptr<Texture>> textures;
};

} // namespace windowtest
