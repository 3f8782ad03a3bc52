/*
 * Builds and maintains a fake desktop window. The constructor sizes its off-screen framebuffer
 * from the main screen and a scale. SetCamera and the destructor keep the camera's two-way binding
 * and its follower list consistent. The transform helpers chain the window's projection x view
 * with its place on the main window, turning world points into window clip coordinates or
 * main-screen pixels. CurrentView snapshots what the image depends on, so it can be compared with
 * the kept image.
 */
#include "windows/GameWindow.h"

#include <algorithm>
#include <cmath>

#include <GLFW/glfw3.h>

#include "base/Log.h"
#include "display/MainWindow.h"
#include "render/Camera.h"
#include "render/CameraFollowers.h"
#include "render/Texture.h"
#include "windows/GameWindowManager.h"

glm::ivec2 MainScreenSize()
{
    // A test override counts only when both sides are positive. Otherwise the live framebuffer
    // size is used, or (0, 0) with no main window.
    const GameWindowManager* manager = GameWindowManager::Instance();
    if (manager && manager->screenSizeOverride.x > 0 && manager->screenSizeOverride.y > 0)
        return manager->screenSizeOverride;
    glm::ivec2 size{0, 0};
    if (MainWindowExists() && GetMainWindow().window)
        glfwGetFramebufferSize(GetMainWindow().window, &size.x, &size.y);
    return size;
}

void SetScreenSizeOverride(glm::ivec2 size) { GameWindowManager::Get().screenSizeOverride = size; }

GameWindow::GameWindow(std::string name_, glm::vec2 scale) : GameWindow(std::move(name_), scale, MainScreenSize()) {}

GameWindow::GameWindow(std::string name_, glm::vec2 scale, glm::ivec2 screen) : name(std::move(name_))
{
    // Example: a 1920 x 1080 screen and scale (0.5, 0.25) give 960 x 270 pixels and relativeSize
    // (0.5, 0.25).
    const glm::vec2 exact(std::floor(static_cast<float>(screen.x) * scale.x),
                          std::floor(static_cast<float>(screen.y) * scale.y));
    // A framebuffer cannot be empty: a window too small for one pixel gets one.
    // Nor can it pass the GPU's limit (WindowComponent has cut the scale and
    // said so; this guards windows made by code).
    const float limit = static_cast<float>(MaxTextureSide());
    pixelSize = glm::ivec2(std::clamp(std::isfinite(exact.x) ? exact.x : 1.0f, 1.0f, limit),
                           std::clamp(std::isfinite(exact.y) ? exact.y : 1.0f, 1.0f, limit));
    // A NaN scale fails the limit test but differs from its clamped size of 1, so it gets the
    // empty-window warning.
    if (exact.x > limit || exact.y > limit)
        Warning("GameWindow " + name + ": its scale passes the largest texture; it is made at most " +
                std::to_string(MaxTextureSide()) + " pixels a side.");
    else if (glm::vec2(pixelSize) != exact)
        Warning("GameWindow " + name + ": its scale gives an empty window; it is made at least 1 x 1 pixel.");
    framebuffer = std::make_unique<Framebuffer>(FramebufferDescription{pixelSize, DefaultAttachments()},
                                                RenderTargetDeferral());
    SetUpPostProcessing(framebuffer.get());
    // With an empty screen, relativeSize stays 0.
    if (screen.x > 0 && screen.y > 0)
        relativeSize = glm::vec2(pixelSize) / glm::vec2(screen);
}

GameWindow::~GameWindow()
{
    if (!camera)
        return;
    // targetWindow is unbound only while it still points here, since another window may have taken
    // the camera since.
    RemoveCameraFollower(camera, this);
    if (camera->targetWindow == this)
        camera->targetWindow = nullptr;
}

void GameWindow::SetCamera(CameraComponent* newCamera)
{
    // The current camera, if any, stays bound.
    if (!newCamera) {
        Error("GameWindow::SetCamera: nullptr camera was passed");
        return;
    }
    if (camera && camera != newCamera) {
        RemoveCameraFollower(camera, this);
        if (camera->targetWindow == this)
            camera->targetWindow = nullptr;
    }
    camera = newCamera;
    camera->targetWindow = this;
    AddCameraFollower(camera, this);
}

glm::mat4 GameWindow::View() const { return GetView(camera); }

glm::mat4 GameWindow::Projection() const
{
    return GetProjection(camera, static_cast<uint32_t>(pixelSize.x), static_cast<uint32_t>(pixelSize.y));
}

glm::vec4 GameWindow::WorldToWindow(glm::vec3 point) const
{
    return (Projection() * View()) * glm::vec4(point.x, point.y, 0.0f, 1.0f);
}

glm::vec4 GameWindow::WindowToWorld(glm::vec2 point) const
{
    return glm::inverse(Projection() * View()) * glm::vec4(point.x, point.y, 0.0f, 1.0f);
}

glm::vec2 GameWindow::WorldToScreenPixels(glm::vec3 point) const
{
    const glm::vec4 c = WorldToWindow(point);
    const glm::vec2 screen(MainScreenSize());
    // Clip coordinates are scaled by the half-extent and moved to the window's centre to give
    // normalised main coordinates, then turned into pixels with y flipped. Example: a window at
    // (0, 0) with half-extent 0.5 maps clip (1, 1) to 0.75 of the screen's width and 0.25 of its
    // height.
    return {screen.x * ((relativeSize.x * c.x + position.x + 1.0f) * 0.5f),
            screen.y - screen.y * ((relativeSize.y * c.y + position.y + 1.0f) * 0.5f)};
}

GameWindow::ViewPoint GameWindow::CurrentView() const
{
    ViewPoint current;
    current.target = framebuffer.get();
    current.pixelSize = pixelSize;
    current.camera = camera;
    current.layerMask = camera ? camera->layerMask : 0;
    current.view = View();
    current.projection = Projection();
    return current;
}

void GameWindow::ReleaseImages()
{
    // Dropped first, so the composition cannot reuse an image whose textures are released below.
    keptImage.framebuffer = nullptr;
    for (Framebuffer* target : {framebuffer.get(), pingPong[0].get(), pingPong[1].get()})
        if (target)
            target->ReleaseTextures();
}
