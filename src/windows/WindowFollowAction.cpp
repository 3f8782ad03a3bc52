/*
 * Glides a game window from where it stood when the action was made towards the screen position
 * that puts its target at the window's centre, kept on screen by the window manager. The target is
 * read again each frame, so a moving target is followed. The free functions find or remove follow
 * actions on the shared action list by comparing window pointers.
 */
#include "windows/WindowFollowAction.h"

#include <algorithm>

#include "ecs/Entity.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

WindowFollowAction::WindowFollowAction(GameWindow* window_, Entity* target_, float duration, float delay,
                                       std::unique_ptr<IEasing> easing)
    : Action(duration, delay, std::move(easing)), window(window_), target(target_)
{
    // The glide interpolates from this fixed point; it stays zero with no window, but Update then
    // stops at once.
    if (window)
        startPosition = window->position;
    if (target)
        targetStartPosition = target->transform.WorldPosition();
}

glm::vec2 WindowPositionOver(const GameWindow& window, glm::vec3 point)
{
    const glm::vec4 c = window.WorldToWindow(point);
    // The point's window coordinates, scaled by the window's size and offset by its position: c.x
    // = 0.5, relativeSize.x = 0.4 and position.x = 0.1 give 0.3.
    return {c.x * window.relativeSize.x + window.position.x, c.y * window.relativeSize.y + window.position.y};
}

glm::vec2 WindowPositionOver(const GameWindow& window, const Entity& target)
{
    return WindowPositionOver(window, target.transform.WorldPosition());
}

glm::vec2 WindowPositionOnScreenOver(const GameWindow& window, glm::vec3 point)
{
    const glm::vec2 over = WindowPositionOver(window, point);
    const GameWindowManager* manager = GameWindowManager::Instance();
    // With no manager, the position is returned unclamped.
    return manager ? manager->KeepOnScreen(window, over) : over;
}

bool WindowFollowAction::Update()
{
    if (!window || !target)
        return false;
    const glm::vec2 p = WindowPositionOnScreenOver(*window, target->transform.WorldPosition() + offset);
    const float e = easing ? easing->Evaluate(Progress()) : Progress();
    // Blending from a fixed start towards a moving p means that at e = 1 the window sits exactly
    // on the current target.
    window->position = startPosition + (p - startPosition) * e;
    return Progress() < 1.0f;
}

bool WindowFollowing(const GameWindow* window)
{
    for (const std::unique_ptr<Action>& action : ActionList())
        if (const auto* follow = dynamic_cast<const WindowFollowAction*>(action.get()); follow && follow->window == window)
            return true;
    return false;
}

void StopWindowFollows(const GameWindow* window)
{
    auto& actions = ActionList();
    // Erase-remove drops every follow on this window in one pass and keeps the other actions in
    // order.
    actions.erase(std::remove_if(actions.begin(), actions.end(),
                                 [window](const std::unique_ptr<Action>& action) {
                                     const auto* follow = dynamic_cast<const WindowFollowAction*>(action.get());
                                     return follow && follow->window == window;
                                 }),
                  actions.end());
}

WindowFollowAction* StartWindowFollow(GameWindow* window, Entity* target, glm::vec3 offset)
{
    auto action = std::make_unique<WindowFollowAction>(window, target, 1.0f, 0.0f, std::make_unique<EasingSmoothQuart>());
    action->offset = offset;
    return static_cast<WindowFollowAction*>(AddAction(std::move(action)));
}
