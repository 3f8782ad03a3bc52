// Cameras: an entity's world transform becomes a view, and the pixel size of
// the game window the camera renders into gives the orthographic projection.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class CameraComponent;

// What a camera renders into (a game window): the camera reads its pixel size
// for the aspect ratio, and tells it when the camera goes away.
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual glm::ivec2 TargetPixelSize() const = 0;
    virtual void ForgetCamera(const CameraComponent* camera) = 0;
};

// A camera sees a root entity when its mask shares a bit with the entity's
// render-layer bits (low 32). Nothing in the scene changes either, so every
// camera sees every entity.
class IHasRenderLayer {
public:
    uint32_t layerMask = 1;
    bool SeesLayer(uint64_t entityLayers) const { return (layerMask & static_cast<uint32_t>(entityLayers)) != 0; }
};

class CameraComponent : public Component, public IHasRenderLayer {
public:
    // The window this camera renders into; set by the window (SetCamera).
    ICameraTarget* targetWindow = nullptr;
    // Half the height of the visible area in world units.
    float orthographicSize = 1.0f;

    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
    // A window never keeps a pointer to a camera that is gone.
    ~CameraComponent() override;
};

// A centre-and-size rectangle.
struct Rect {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};
};

// Right-handed look-at from the camera entity's world matrix: eye at its
// translation, looking down its -z axis, its y axis up. Identity without a camera.
glm::mat4 GetView(const CameraComponent* camera);
// Orthographic, half-height orthographicSize (1 without a camera), half-width
// scaled by the target's W / H, near -100, far 100: a larger z is nearer.
glm::mat4 GetProjection(const CameraComponent* camera, uint32_t width, uint32_t height);
// The world rectangle the camera shows in its target window (square without one).
Rect GetVisibleRect(const CameraComponent& camera);
// Edges that only touch count as overlapping.
bool RectsOverlap(const Rect& a, const Rect& b);
