// The EMP window's zap button and its ready light: clicking the button fires
// the zapper, and the detector shows the light while a ghost is in red range.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class EMPButtonComponent : public Component {
public:
    Entity* empActiveLight = nullptr;  // kept from the scene
    Entity* empActiveSprite = nullptr; // the ready indicator

    ~EMPButtonComponent() override;
    void Start() override;
    // Wires the button once it is there: Start can run before the button is added.
    void Update() override;
    void OnDestroy() override;
    void to_json(nlohmann::json& out) const override;
    // "empActiveLightReferenceID", "empActiveSpriteReferenceID".
    void from_json(const nlohmann::json& in) override;

private:
    void WireButton();
    bool wired = false;
};

// The EMP button that started last; null once it is destroyed.
EMPButtonComponent* ActiveEmpButton();
