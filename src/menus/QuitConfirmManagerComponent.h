// The quit confirmation: yes ends the program, no closes the question.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class QuitConfirmManagerComponent : public Component {
public:
    Entity* yesButton = nullptr; // "yesButtonID"
    Entity* noButton = nullptr;  // "noButtonID"
    bool yesWired = false;
    bool noWired = false;

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
