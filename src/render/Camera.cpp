/*
 * Serialises camera settings and keeps the current scene's record of which windows follow which
 * camera. It also turns a camera entity's world matrix and a window size into view and projection
 * matrices and a visible world rectangle. The follower map lives in CurrentScene, so every
 * function that touches it needs a scene.
 */
#include "render/Camera.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "ecs/JsonReaders.h"
#include "render/CameraFollowers.h"
#include "ecs/Scene.h"

void CameraComponent::to_json(nlohmann::json& out) const
{
    out = {{"componentName", "CameraComponent"}, {"orthographicSize", orthographicSize}, {"enabled", enabled}};
}

void CameraComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadFloat(in, "orthographicSize", orthographicSize);
}

namespace {
std::unordered_map<const CameraComponent*, std::vector<ICameraTarget*>>& Followers()
{
    return CurrentScene().cameraFollowers;
}
} // namespace

// The entry is erased before any follower is told, so a ForgetCamera that calls
// RemoveCameraFollower finds nothing to change. The target window is told too, once, even when it
// never registered.
CameraComponent::~CameraComponent()
{
    std::vector<ICameraTarget*> told;
    if (auto found = Followers().find(this); found != Followers().end()) {
        told = std::move(found->second);
        Followers().erase(found);
    }
    if (targetWindow && std::find(told.begin(), told.end(), targetWindow) == told.end())
        told.push_back(targetWindow);
    for (ICameraTarget* follower : told)
        follower->ForgetCamera(this);
}

void AddCameraFollower(const CameraComponent* camera, ICameraTarget* follower)
{
    // Null pointers are ignored, and the find below keeps each follower listed once.
    if (!camera || !follower)
        return;
    std::vector<ICameraTarget*>& list = Followers()[camera];
    if (std::find(list.begin(), list.end(), follower) == list.end())
        list.push_back(follower);
}

void RemoveCameraFollower(const CameraComponent* camera, ICameraTarget* follower)
{
    auto found = Followers().find(camera);
    if (found == Followers().end())
        return;
    std::erase(found->second, follower);
    // An emptied list is dropped, so the map keeps no key for a camera that nothing follows.
    if (found->second.empty())
        Followers().erase(found);
}

size_t CameraFollowerCount(const CameraComponent* camera)
{
    auto found = Followers().find(camera);
    return found == Followers().end() ? 0 : found->second.size();
}

glm::mat4 GetView(const CameraComponent* camera)
{
    if (!camera || !camera->entity)
        return glm::mat4(1.0f);
    const glm::mat4& world = camera->entity->transform.model;
    const glm::vec3 eye(world[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
    const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
    // With an identity world matrix, forward is +z, so f is -z, s is +x and u is +y, and the view
    // comes out as the identity.
    const glm::vec3 centre = eye - forward;

    // gluLookAt written out: rows s, u, -f.
    const glm::vec3 f = glm::normalize(centre - eye);
    const glm::vec3 s = glm::normalize(glm::cross(f, up));
    const glm::vec3 u = glm::cross(s, f);
    glm::mat4 view(1.0f);
    view[0][0] = s.x;
    view[1][0] = s.y;
    view[2][0] = s.z;
    view[0][1] = u.x;
    view[1][1] = u.y;
    view[2][1] = u.z;
    view[0][2] = -f.x;
    view[1][2] = -f.y;
    view[2][2] = -f.z;
    view[3][0] = -glm::dot(s, eye);
    view[3][1] = -glm::dot(u, eye);
    view[3][2] = glm::dot(f, eye);
    return view;
}

glm::mat4 GetProjection(const CameraComponent* camera, uint32_t width, uint32_t height)
{
    const float o = camera ? camera->orthographicSize : 1.0f;
    // The half-width is the half-height times width over height. Size 5 at 1600 by 900 gives 8.89,
    // so x scales by 0.1125 and y by 0.2.
    const float w = o / (static_cast<float>(height) / static_cast<float>(width));
    glm::mat4 projection(0.0f);
    projection[0][0] = 2.0f / (2.0f * w);
    projection[1][1] = 2.0f / (2.0f * o);
    projection[2][2] = -2.0f / 200.0f;
    projection[3][2] = -0.0f;
    projection[3][3] = 1.0f;
    return projection;
}

Rect GetVisibleRect(const CameraComponent& camera)
{
    const float h = camera.orthographicSize;
    float w = h;
    if (camera.targetWindow) {
        const glm::ivec2 pixels = camera.targetWindow->TargetPixelSize();
        // A zero pixel height keeps the square. Size 5 at 800 by 600 gives a 13.33 by 10 rectangle
        // centred on the entity's x and y.
        if (pixels.y != 0)
            w = h * static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
    }
    glm::vec2 centre(0.0f);
    if (camera.entity)
        centre = glm::vec2(camera.entity->transform.model[3]);
    return {centre, {2.0f * w, 2.0f * h}};
}

bool RectsOverlap(const Rect& a, const Rect& b)
{
    // Each line compares one rectangle's far edge with the other's near edge. Centres 0 and 2,
    // both 2 wide, meet at x = 1 and count as overlapping.
    return b.center.x + b.size.x / 2 >= a.center.x - a.size.x / 2 &&
           b.center.y + b.size.y / 2 >= a.center.y - a.size.y / 2 &&
           a.center.x + a.size.x / 2 >= b.center.x - b.size.x / 2 &&
           a.center.y + a.size.y / 2 >= b.center.y - b.size.y / 2;
}
