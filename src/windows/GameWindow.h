// One fake desktop window: an off-screen framebuffer the camera's view of the
// world is drawn into, a chain of post effects, a place and a size on the
// screen. Positions and sizes are in normalised main-window coordinates
// (x -1..1 left to right, y -1..1 bottom to top).
#pragma once
#include <cstdint>
#include <list>
#include <string>

#include <glm/glm.hpp>

#include "base/PixelRects.h"
#include "render/RenderTarget.h"
#include "windows/GameWindowButton.h"

#include "render/Camera.h"

// The main window's framebuffer size in pixels, read each time it is needed.
// Tests can put a size of their own in its place ((0, 0) removes it); it is
// the engine's window manager's, so it ends with the test.
glm::ivec2 MainScreenSize();
void SetScreenSizeOverride(glm::ivec2 size);

class GameWindow : public IPostProcessAttachable, public IRenderTarget, public ICameraTarget {
public:
    // scale: the window's fraction of the main width and height. The pixel size
    // is rounded down (at least 1 x 1) and relativeSize follows the rounded size.
    GameWindow(std::string name, glm::vec2 scale);
    GameWindow(std::string name, glm::vec2 scale, glm::ivec2 screenSize);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    std::string name;
    bool isOpen = true;
    // The front layer (menus): kept before every other window by BringToFront.
    bool isOnTop = false;
    // Title-bar buttons, in insertion order. A list, so that adding one never
    // moves the others (the window input keeps pointers to them).
    std::list<GameWindowButton> buttons;
    int32_t transparencyMode = 0;
    // Half-extent in normalised coordinates = fraction of the main width and height.
    glm::vec2 relativeSize{0.0f};
    glm::ivec2 pixelSize{0, 0};
    // Centre in normalised coordinates.
    glm::vec2 position{0.0f};
    // Where the scene puts the window: tools opened later come up there.
    glm::vec2 startPosition{0.0f};
    // Renders into this window; not owned.
    CameraComponent* camera = nullptr;
    // The camera is moved so the world stays fixed against the desktop.
    bool cameraFollowsWindow = false;
    // Added to where a following camera looks: the world point the scene put
    // its camera at lies under the window's start place on any screen shape.
    glm::vec2 viewOffset{0.0f};

    // Where and how the window's world is looked at: an image drawn from the
    // same view, with no change marked in what the camera sees, is the same.
    struct ViewPoint {
        const Framebuffer* target = nullptr;
        glm::ivec2 pixelSize{0, 0};
        const CameraComponent* camera = nullptr;
        uint64_t layerMask = 0;
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        bool operator==(const ViewPoint&) const = default;
    };
    // The last image drawn for the window and the view it was drawn from.
    struct KeptImage {
        Framebuffer* framebuffer = nullptr; // null: nothing kept
        ViewPoint view;
        // Decided by the frame's composition: show the kept image this once.
        bool keepThisFrame = false;
        // Or draw only these parts of it again (x, y, width, height in the
        // window's pixels); none draws all of it.
        PixelRects redrawAreas;
        // Counts images drawn, kept ones not included, and of them the ones
        // drawn only in part.
        uint64_t drawn = 0;
        uint64_t drawnInPart = 0;
        // The pixels those drew, in all (benchmarks).
        uint64_t pixelsDrawn = 0;
    } keptImage;
    ViewPoint CurrentView() const;
    // A closed window's images go (its own and its effects'), and nothing
    // is kept; they are made again, cleared, when it is next drawn.
    void ReleaseImages();

    // Binds the camera both ways; a null camera is reported and leaves none.
    void SetCamera(CameraComponent* newCamera);
    glm::ivec2 TargetPixelSize() const override { return pixelSize; }
    void ForgetCamera(const CameraComponent* gone) override
    {
        if (camera == gone)
            camera = nullptr;
    }

    // GetView of the camera (identity without one) and GetProjection for pixelSize.
    glm::mat4 View() const;
    glm::mat4 Projection() const;
    // (projection x view) x (x, y, 0, 1): window clip coordinates, -1..1 across.
    glm::vec4 WorldToWindow(glm::vec3 point) const;
    // The inverse: window clip coordinates to the world.
    glm::vec4 WindowToWorld(glm::vec2 point) const;
    // Main-window pixels, origin at the top left.
    glm::vec2 WorldToScreenPixels(glm::vec3 point) const;
};
