// Marks the one listening entity. The first ListenerComponent added becomes
// the listener; later ones are added all the same but are refused the role.
// Its range is stored only: nothing is positional.
#pragma once
#include "ecs/Component.h"

class ListenerComponent : public Component {
public:
    float range = 1.0f;

    void OnAdd() override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;
    ~ListenerComponent() override;
};

// The listener is Audio().currentListener (audio/Audio.h).
