// The tool pick-ups in the level: walking onto one opens its tool window at
// its place, takes the pick-up away for the rest of the run and plays the
// jingle. The windows are found by name, so menus bringing windows to the
// front cannot send a pick-up to the wrong one.
#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class ToolPickupComponent : public Component {
public:
    void OnTrigger(Collider* other) override;
    void from_json(const nlohmann::json& in) override;

protected:
    virtual const char* WindowName() const = 0;
    virtual glm::vec2 WindowPosition() const = 0;
};

// Opens "EMFWindow" at (-0.5, -0.5).
class EMFPickupComponent : public ToolPickupComponent {
public:
    void to_json(nlohmann::json& out) const override;

protected:
    const char* WindowName() const override { return "EMFWindow"; }
    glm::vec2 WindowPosition() const override { return {-0.5f, -0.5f}; }
};

// Opens "EMPWindow" at (-0.5, 0.5).
class GZapperPickupComponent : public ToolPickupComponent {
public:
    void to_json(nlohmann::json& out) const override;

protected:
    const char* WindowName() const override { return "EMPWindow"; }
    glm::vec2 WindowPosition() const override { return {-0.5f, 0.5f}; }
};
