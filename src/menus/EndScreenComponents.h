// The two end screens. Each sits on its window's page with the jingle's
// AudioComponent beside it; every frame it brings its window to the front
// (so the screen is on top when it opens) and, on its first update, gives its
// restart and quit buttons their actions.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

using EndScreenAction = void (*)();

class EndScreenComponent : public Component {
public:
    Entity* restartButton = nullptr; // "restartButtonID"
    Entity* quitButton = nullptr;    // "quitButtonID"
    bool restartWired = false;
    bool quitWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

    virtual const char* WindowName() const = 0;
    // Its name in the component table.
    virtual const char* SceneName() const = 0;

protected:
    virtual EndScreenAction RestartAction() const = 0;
};

// "LoseScreenWindow": Restart replays the current module.
class LoseScreenComponent final : public EndScreenComponent {
public:
    const char* WindowName() const override;
    const char* SceneName() const override { return "LoseScreenComponent"; }

protected:
    EndScreenAction RestartAction() const override;
};

// "WinScreenWindow": Restart begins again from module 1.
class WinScreenComponent final : public EndScreenComponent {
public:
    const char* WindowName() const override;
    const char* SceneName() const override { return "WinScreenComponent"; }

protected:
    EndScreenAction RestartAction() const override;
};
