// The pause menu's buttons: resume, options, how to play, credits, quit, main menu.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class PauseManagerComponent : public Component {
public:
    Entity* resumeButton = nullptr;    // "resumeButtonID"
    Entity* optionsButton = nullptr;   // "optionsButtonID"
    Entity* howToPlayButton = nullptr; // "howToPlayButtonID"
    Entity* creditsButton = nullptr;   // "creditsButtonID"
    Entity* quitButton = nullptr;      // "quitButtonID"
    Entity* mainMenuButton = nullptr;  // "mainMenuButtonID"
    bool resumeWired = false;
    bool optionsWired = false;
    bool howToPlayWired = false;
    bool creditsWired = false;
    bool quitWired = false;
    bool mainMenuWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
