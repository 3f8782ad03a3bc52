// What the lose window is made of, as the scene names it: its camera, its
// restart, quit and menu entities. Kept for tools and later use; it does
// nothing by itself.
#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class LoseWindowComponent : public Component {
public:
    uint32_t loseCameraId = 0; // "loseCamera_ID"
    uint32_t restartId = 0;    // "restart_ID"
    uint32_t quitId = 0;       // "quit_ID"
    uint32_t menuId = 0;       // "menu_ID"
    Entity* loseCamera = nullptr;
    Entity* restart = nullptr;
    Entity* quit = nullptr;
    Entity* menu = nullptr;

    void to_json(nlohmann::json& out) const override;
    // The four IDs, then "enabled", which must be a boolean.
    void from_json(const nlohmann::json& in) override;
};
