// The credits window: a Next button on each of its two pages switches to the
// other page. The pages themselves are switched by entity name
// ("CreditsPeopleImage", "CreditsCopyrightImage"); the page references are
// read and kept.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class CreditManagerComponent : public Component {
public:
    bool peopleNextWired = false;
    bool copyrightNextWired = false;
    Entity* peopleNextButton = nullptr;    // "creditsPeopleNextButtonID"
    Entity* copyrightNextButton = nullptr; // "creditsCopyrightNextButtonID"
    Entity* peoplePage = nullptr;          // "creditsPeopleID"
    Entity* copyrightPage = nullptr;       // "creditsCopyrightID"

    void Update() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
};
