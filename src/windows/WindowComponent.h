// Declares one game window in the scene: name, size, start position, whether
// it is open, the camera that renders into it. The window is made as soon as
// the component has been read and then lives on in the window manager.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "ecs/Component.h"

class CameraComponent;
class GameWindow;
class VoronoiCrackPost;

class WindowComponent : public Component {
public:
    std::string windowName;
    bool isEnabled = false;
    bool isCameraStatic = false;
    bool isDraggable = false; // read, never used: every open window can be dragged
    bool isCloseable = false;
    glm::vec2 windowRatio{0.0f};
    float windowScale = 0.0f;
    float orthographicSize = 0.0f;
    glm::vec2 windowStartPosition{0.0f};
    // The content's size in texels: made that many times the screen's texel
    // size (ScreenLayout) instead of from ratio and scale, on a screen the
    // layout fits. (0, 0): not given.
    glm::vec2 windowTexels{0.0f};
    // The place of the screen layout the window starts at instead of
    // windowStartPosition ("GameWindow", "EMPWindow", ... ScreenLayout.h), on
    // a screen the layout fits.
    std::string layoutPlace;
    bool isCrackedWindow = false;
    GameWindow* window = nullptr;            // owned by the window manager
    CameraComponent* camera = nullptr;       // "cameraEntityID"'s first camera
    VoronoiCrackPost* crackEffect = nullptr; // owned by the main window's chain

    ~WindowComponent() override;

    void from_json(const nlohmann::json& in) override;
    void to_json(nlohmann::json& out) const override;
    // A cracked window's component shows the crack the player's hits give
    // (WindowEvents::crackProgress), except while paused or on an end screen.
    void Update() override;

    // Makes the window (right after from_json, while the scene is read).
    void CreateWindow();
    // The window's scale, cut so that neither side passes the largest texture
    // the GPU can make nor twice the screen; one warning naming the entity and
    // key per cut side.
    glm::vec2 ClampToTextureSize(glm::vec2 scale, glm::ivec2 screen) const;
    // The window's fraction of the main width and height: from windowTexels
    // at `texel` screen pixels a texel if given, else from ratio and scale.
    glm::vec2 ScaleFor(glm::ivec2 screen, int texel) const;
};

// The component whose window carries the main window's crack effect, or
// null; cleared when that component is destroyed, so the first cracked window
// of a reloaded scene takes the effect over.
WindowComponent* CrackedWindowComponent();

// The window's fraction of the main width and height for a screen of W x H:
// windowScale of the height, with a pixel aspect of ratio.x : ratio.y. A ratio
// whose y is 0 is reported and gives a square window.
glm::vec2 WindowScaleFor(glm::vec2 ratio, float windowScale, glm::ivec2 screen, const std::string& windowName);

// The WindowComponent of every descendant of `entity` (not the entity itself),
// depth-first, each node before its children.
std::vector<WindowComponent*> GetWindowComponentsInChildren(const Entity* entity);
