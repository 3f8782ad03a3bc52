#include "windows/WindowFollowAction.h"

#include "ecs/Entity.h"
#include "windows/GameWindow.h"

WindowFollowAction::WindowFollowAction(GameWindow* window_, Entity* target_, float duration, float delay,
                                       std::unique_ptr<IEasing> easing)
    : Action(duration, delay, std::move(easing)), window(window_), target(target_)
{
    if (window)
        startPosition = window->position;
    if (target)
        targetStartPosition = target->transform.WorldPosition();
}

glm::vec2 WindowPositionOver(const GameWindow& window, const Entity& target)
{
    const glm::vec4 c = window.WorldToWindow(target.transform.WorldPosition());
    return {c.x * window.relativeSize.x + window.position.x, c.y * window.relativeSize.y + window.position.y};
}

bool WindowFollowAction::Update()
{
    if (!window || !target)
        return false;
    const glm::vec2 p = WindowPositionOver(*window, *target);
    const float e = easing ? easing->Evaluate(Progress()) : Progress();
    window->position = startPosition + (p - startPosition) * e;
    return Progress() < 1.0f;
}

WindowFollowAction* StartWindowFollow(GameWindow* window, Entity* target)
{
    auto action = std::make_unique<WindowFollowAction>(window, target, 1.0f, 0.0f, std::make_unique<EasingSmoothQuart>());
    return static_cast<WindowFollowAction*>(AddAction(std::move(action)));
}
