#include "windows/Action.h"

#include <algorithm>

#include "base/FrameState.h"
#include "windows/WindowsState.h"

Action::Action(float duration_, float delay_, std::unique_ptr<IEasing> easing_)
    : delay(delay_), duration(duration_), easing(std::move(easing_))
{
}

float Action::Progress() const
{
    if (!(duration > 0.0f))
        return 1.0f;
    return std::clamp(elapsed - delay, 0.0f, duration) / duration;
}

bool Action::Update() { return Progress() < 1.0f; }

std::vector<std::unique_ptr<Action>>& ActionList() { return Windows().actions; }

Action* AddAction(std::unique_ptr<Action> action)
{
    ActionList().push_back(std::move(action));
    return ActionList().back().get();
}

void UpdateActions()
{
    auto& actions = ActionList();
    const float dt = static_cast<float>(Frame().deltaTime);
    // Paused (or the first frame): an action whose goal is read through a
    // camera that has not caught up with its window would still creep.
    if (!(dt > 0.0f))
        return;
    // By index: an action's Update may start another one.
    for (size_t i = 0; i < actions.size(); ++i) {
        Action& action = *actions[i];
        action.elapsed += dt;
        if (action.delay - action.elapsed > 0.0f)
            continue;
        if (action.needsStart) {
            action.Start();
            action.needsStart = false;
        }
        if (!action.Update()) {
            if (!action.loop) {
                action.finished = true;
                continue;
            }
            action.elapsed = action.delay;
        }
        if (action.blocking)
            break;
    }
    actions.erase(std::remove_if(actions.begin(), actions.end(), [](const auto& a) { return a->finished; }),
                  actions.end());
}

void ClearActions() { ActionList().clear(); }
