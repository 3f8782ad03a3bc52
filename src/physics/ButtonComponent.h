// A menu or end-screen button: an entity with a sprite, a box collider (not a
// trigger) and this component. It answers the collider's cursor hooks: a
// hover sound when the cursor enters, and on the first frame of a left-button
// press over it the click action, then the click sound.
//
// Hover and press are also shown, by tinting the sprite's "Color": amber while
// the cursor is over the button, dimmed while a press that began on it is
// held. The sprite's own colour comes back when the cursor leaves. A button
// of a choice that is not the chosen one is shown unlit (dimmed).
#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "ecs/Component.h"

class AudioComponent;
class SoundResource;

inline constexpr const char* kButtonHoverSound = "Hit_04";
inline constexpr const char* kButtonClickSound = "GZClick_Click_01";
inline constexpr glm::vec3 kButtonHoverTint{1.0f, 0.8f, 0.35f};
inline constexpr glm::vec3 kButtonPressTint{0.55f, 0.55f, 0.55f};
inline constexpr glm::vec3 kButtonUnlitTint{0.4f, 0.4f, 0.4f};

class ButtonComponent : public Component {
public:
    bool active = true;         // "enabled" of the scene, kept apart from the base flag
    bool isHovered = false;
    std::function<void()> onClick; // installed by the menus; may be empty
    AudioComponent* voice = nullptr; // the entity's, looked up again at each hover and click
    SoundResource* hoverSound = nullptr;
    SoundResource* clickSound = nullptr;

    // Gives the entity the sprite and the voice a button needs, and loads the sounds.
    void OnAdd() override;
    void OnCollisionCursorEnter(Collider* collider) override;
    void OnCollisionCursorOver(Collider* collider) override;
    void OnCollisionCursorExit(Collider* collider) override;
    // The keyboard's or gamepad's highlight, shown like a hover; taking it
    // away leaves a cursor's hover as it is.
    void SetHighlighted(bool on);
    // Lit (the default) or dimmed, for buttons that stand for a choice.
    void SetLit(bool on);
    bool IsLit() const { return lit; }
    // A press without the mouse: the click action, then the click sound.
    void Press();
    void to_json(nlohmann::json& out) const override;
    void from_json(const nlohmann::json& in) override;

private:
    void Tint(glm::vec3 colour);
    void RestoreColour();
    // Takes the sprite's colour as its own while nothing is applied to it.
    void CaptureRestColour();
    void ShowColour();

    bool pressedHere = false;  // a press that began over the button is held
    bool tinted = false;
    bool lit = true;
    glm::vec3 stateTint{1.0f};  // hover or press
    glm::vec3 restColour{1.0f}; // the sprite's colour before any tint
};
