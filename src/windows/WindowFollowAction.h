// Glides a game window until a target entity (or a point at a fixed offset
// from it) sits at the window's centre, or as near as the window can come
// while it stays wholly on the screen; the target is read again every frame,
// so a moving target is followed.
#pragma once
#include <glm/glm.hpp>

#include "windows/Action.h"

class Entity;
class GameWindow;

class WindowFollowAction : public Action {
public:
    // Starts from the window's current position.
    WindowFollowAction(GameWindow* window, Entity* target, float duration, float delay,
                       std::unique_ptr<IEasing> easing);

    glm::vec2 startPosition{0.0f};
    glm::vec3 targetStartPosition{0.0f}; // kept, not used
    GameWindow* window = nullptr;        // not owned
    Entity* target = nullptr;            // not owned
    glm::vec3 offset{0.0f};              // from the target's world position

    bool Update() override;
};

// The window position that puts a world point at the window's centre: its
// place on the screen through the window's camera.
glm::vec2 WindowPositionOver(const GameWindow& window, glm::vec3 point);
glm::vec2 WindowPositionOver(const GameWindow& window, const Entity& target);
// The same, moved as little as needed to keep the whole window on the screen.
glm::vec2 WindowPositionOnScreenOver(const GameWindow& window, glm::vec3 point);

// Whether a follow action is moving `window`.
bool WindowFollowing(const GameWindow* window);

// Takes every follow action on `window` off the list (not while the list is
// being updated): a new glide replaces the one under way.
void StopWindowFollows(const GameWindow* window);

// A new follow action on the list: duration 1 s, no delay, smooth quartic
// easing, towards the target's position plus `offset`.
WindowFollowAction* StartWindowFollow(GameWindow* window, Entity* target, glm::vec3 offset = glm::vec3(0.0f));
