// Glides a game window until a target entity sits at the window's centre; the
// target is read again every frame, so a moving target is followed.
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

    bool Update() override;
};

// The window position that puts the entity's world position at the window's
// centre: its place on the screen through the window's camera.
glm::vec2 WindowPositionOver(const GameWindow& window, const Entity& target);

// A new follow action on the list: duration 1 s, no delay, smooth quartic easing.
WindowFollowAction* StartWindowFollow(GameWindow* window, Entity* target);
