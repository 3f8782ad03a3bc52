// The title menu's buttons: continue, start, options, credits, quit. Continue
// is shown only while there is progress to continue.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class MainMenuManagerComponent : public Component {
public:
    Entity* startButton = nullptr;   // "startButtonID"
    Entity* optionsButton = nullptr; // "optionsButtonID"
    Entity* creditsButton = nullptr; // "creditsButtonID"
    Entity* quitButton = nullptr;    // "quitButtonID"
    bool startWired = false;
    bool optionsWired = false;
    bool creditsWired = false;
    bool quitWired = false;
    Entity* continueButton = nullptr; // "continueButtonID"
    bool continueWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
