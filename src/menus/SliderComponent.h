// A slider: a track entity with a box collider, a ButtonComponent (so the
// keys can highlight it) and this component, and a knob child that slides
// along the track. A press on the track puts the knob under the cursor and a
// drag moves it for as long as the button is held; Left and Right nudge it
// while the keys' highlight is on it (menus/MenuNavigation).
#pragma once
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class GameWindow;

class SliderComponent : public Component {
public:
    Entity* knob = nullptr; // "knobID"
    float halfTravel = 1.0f; // "halfTravel": world units from the centre to either end
    float step = 0.05f;      // "step": one key press
    // Told of every change the player makes (not of SetValue).
    std::function<void(float)> onChange;

    float Value() const { return value; }
    // Shows `v` (clamped to 0..1) without telling onChange.
    void SetValue(float v);
    // The player's changes: a step left (-1) or right (+1), or a place.
    void Nudge(int direction);
    void ChooseAt(float worldX);

    void Start() override;
    void Update() override;
    void OnCollisionCursorOver(Collider* collider) override;
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

private:
    void Choose(float v);
    void PlaceKnob();

    float value = 0.0f;
    bool dragging = false;
    const GameWindow* dragWindow = nullptr; // the window the drag began in
};
