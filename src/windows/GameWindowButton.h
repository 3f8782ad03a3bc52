// Title-bar buttons of a game window (the close button and its kind): a small
// picture placed at an anchor of the window's content rectangle, with three
// pictures for its states and callbacks for the mouse events of WindowInput.
#pragma once
#include <functional>
#include <string>

#include <glm/glm.hpp>

class GameWindow;
class Shader;
class TextureResource;

enum GameWindowButtonState : int { BUTTON_NORMAL = 0, BUTTON_OVER = 1, BUTTON_CLICKED = 2 };

class GameWindowButton {
public:
    using Callback = std::function<void(GameWindowButton&)>;
    // The seven callbacks in their order; each may be left empty.
    struct Callbacks {
        Callback OnClick, OnOverEntry, OnOver, OnOverExit, onHeld, onReleaseOver, onReleaseOut;
    };

    // Builds the "GW_Button" program and takes the three pictures from the
    // resource cache (a picture that cannot be loaded draws nothing).
    GameWindowButton(GameWindow* owner, const std::string& normalTexture, const std::string& overTexture,
                     const std::string& clickTexture, Callbacks callbacks, glm::vec2 offset, glm::vec2 size,
                     glm::vec2 anchor);

    Shader* program = nullptr;
    GameWindow* owner = nullptr; // holds this button
    TextureResource* normal = nullptr;
    TextureResource* over = nullptr;
    TextureResource* click = nullptr;
    Callback OnClick, OnOverEntry, OnOver, OnOverExit, onHeld, onReleaseOver, onReleaseOut;
    glm::vec2 offset{0.0f}; // normalised main-window coordinates
    glm::vec2 size{0.0f};   // width and height as fractions of half the main width
    glm::vec2 anchor{0.0f}; // in the owner's half-extents: (-1, -1) bottom left, (1, 1) top right
    bool visible = true;
    int state = BUTTON_NORMAL;

    // Places the shared unit quad on the button's rectangle in normalised
    // main-window coordinates; square in pixels when size.x equals size.y.
    glm::mat4 GetModelMatrix() const;
    // Whether the cursor is on the button, edges included.
    bool ContainsCursor() const;
    bool ContainsPoint(glm::vec2 point) const;
    // The picture of the current state over the window's frame (blending is on).
    void DrawButton() const;
};

// Appends the standard close button (the title bar's right end, 0.03 wide
// at most) to the window's buttons and returns it; a click closes the window.
GameWindowButton& AddCloseButton(GameWindow& window);
