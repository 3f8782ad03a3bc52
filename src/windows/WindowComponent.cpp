#include "windows/WindowComponent.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "base/Context.h"
#include "base/FrameState.h"
#include "base/Log.h"
#include "display/MainWindow.h"
#include "ecs/EntityRegistry.h"
#include "ecs/JsonReaders.h"
#include "render/Camera.h"
#include "render/Texture.h"
#include "render/VoronoiCrackPost.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"
#include "windows/ScreenLayout.h"
#include "windows/WindowEvents.h"
#include "windows/WindowsState.h"

namespace {

bool IsWindowOpen(const char* name)
{
    const GameWindow* window = GameWindowManager::Get().FindWindow(name);
    return window && window->isOpen;
}

} // namespace

WindowComponent* CrackedWindowComponent() { return Windows().crackedWindowComponent; }

WindowComponent::~WindowComponent()
{
    if (WindowsState* windows = WindowsIfAny(); windows && windows->crackedWindowComponent == this)
        windows->crackedWindowComponent = nullptr;
}

void WindowComponent::from_json(const nlohmann::json& in)
{
    ReadBool(in, "enabled", enabled);
    ReadString(in, "windowName", windowName);
    ReadBool(in, "isEnabled", isEnabled);
    ReadBool(in, "isCameraStatic", isCameraStatic);
    ReadBool(in, "isDraggable", isDraggable);
    ReadBool(in, "isCloseable", isCloseable);
    ReadVec2(in, "windowRatio", windowRatio);
    ReadFloat(in, "windowScale", windowScale);
    ReadFloat(in, "orthographicSize", orthographicSize);
    uint32_t cameraId = 0;
    if (ReadUint(in, "cameraEntityID", cameraId)) {
        // 0 is no camera, as the writer writes it.
        Entity* cameraEntity = cameraId != 0 ? FindEntityById(cameraId) : nullptr;
        if (!cameraEntity && cameraId != 0)
            ReportMissingReference("cameraEntityID", cameraId);
        camera = cameraEntity ? GetComponent<CameraComponent>(cameraEntity) : nullptr;
    }
    ReadVec2(in, "windowStartPosition", windowStartPosition);
    ReadBool(in, "isCrackedWindow", isCrackedWindow);
    if (ReadVec2(in, "windowTexels", windowTexels) && !(windowTexels.x >= 1.0f && windowTexels.y >= 1.0f)) {
        Warning("WindowComponent " + windowName + ": \"windowTexels\" is not a size; \"windowRatio\" and "
                "\"windowScale\" give the window's size.");
        windowTexels = glm::vec2(0.0f);
    }
    ReadString(in, "layoutPlace", layoutPlace);
}

void WindowComponent::to_json(nlohmann::json& out) const
{
    out["componentName"] = "WindowComponent";
    out["enabled"] = enabled;
    out["windowName"] = windowName;
    out["isEnabled"] = isEnabled;
    out["isCameraStatic"] = isCameraStatic;
    out["isDraggable"] = isDraggable;
    out["isCloseable"] = isCloseable;
    out["windowRatio"] = VecJson(windowRatio);
    out["windowScale"] = windowScale;
    out["orthographicSize"] = orthographicSize;
    out["cameraEntityID"] = ReferenceIdOf(camera ? camera->entity : nullptr);
    out["windowStartPosition"] = VecJson(windowStartPosition);
    out["isCrackedWindow"] = isCrackedWindow;
    out["windowTexels"] = VecJson(windowTexels);
    out["layoutPlace"] = layoutPlace;
}

glm::vec2 WindowScaleFor(glm::vec2 ratio, float windowScale, glm::ivec2 screen, const std::string& windowName)
{
    const float screenAspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1.0f;
    float aspect = 1.0f;
    if (ratio.y == 0.0f)
        Warning("WindowComponent " + windowName + ": windowRatio has y = 0; the window is made square.");
    else
        aspect = ratio.x / ratio.y;
    return {aspect / screenAspect * windowScale, windowScale};
}

glm::vec2 WindowComponent::ClampToTextureSize(glm::vec2 scale, glm::ivec2 screen) const
{
    // The window's pixels become framebuffer textures (several, with the post
    // effects): past the GPU's limit none could be made and every frame would
    // draw into nothing, and past twice the screen they only cost memory.
    for (int axis = 0; axis < 2; ++axis) {
        if (screen[axis] <= 0)
            continue;
        const int limit = std::min(MaxTextureSide(), 2 * screen[axis]);
        const float pixels = static_cast<float>(screen[axis]) * scale[axis];
        if (!(pixels > static_cast<float>(limit)))
            continue;
        // The height comes from "windowScale" alone, the width also from "windowRatio".
        const bool fromScale = axis == 1 || static_cast<float>(screen.y) * windowScale > static_cast<float>(2 * screen.y);
        const char* key = fromScale ? "windowScale" : "windowRatio";
        Warning("WindowComponent of \"" + (entity ? entity->name : std::string()) + "\": \"" + key +
                "\" makes window \"" + windowName + "\" " + std::to_string(pixels) + " pixels " +
                (axis == 0 ? "wide" : "high") + ", more than the " + std::to_string(limit) +
                " a window may have here; it is made " + std::to_string(limit) + ".");
        scale[axis] = static_cast<float>(limit) / static_cast<float>(screen[axis]);
    }
    return scale;
}

namespace {

// What a following camera must add so that, with the window at its start
// place, it looks where the scene put it; whole texels (a sixteenth of a
// unit), so the world keeps to the screen's pixel grid.
glm::vec2 ViewOffsetAtStart(const GameWindow& window, const CameraComponent& camera)
{
    const glm::ivec2 screen = MainScreenSize();
    if (screen.x <= 0 || window.relativeSize.y == 0.0f)
        return glm::vec2(0.0f);
    const float f = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    const float d = camera.orthographicSize;
    const glm::vec2 followed(window.startPosition.x * d / (window.relativeSize.y * f),
                             window.startPosition.y * d / window.relativeSize.y);
    const glm::vec2 placed(camera.entity->transform.WorldPosition());
    return glm::round((placed - followed) * 16.0f) / 16.0f;
}

FrameShape ManagerFrameShape()
{
    FrameShape shape;
    shape.border = GameWindowManager::Get().borderSize;
    return shape;
}

} // namespace

glm::vec2 WindowComponent::ScaleFor(glm::ivec2 screen, int texel) const
{
    if (windowTexels.x > 0.0f && windowTexels.y > 0.0f && screen.x > 0 && screen.y > 0) {
        // Half a pixel over: the window's size rounds down to the whole texels.
        const glm::vec2 pixels = glm::round(windowTexels) * static_cast<float>(texel) + 0.5f;
        return pixels / glm::vec2(screen);
    }
    return WindowScaleFor(windowRatio, windowScale, screen, windowName);
}

void WindowComponent::CreateWindow()
{
    if (!isCameraStatic && camera)
        camera->orthographicSize = windowScale * orthographicSize;

    const glm::ivec2 screen = MainScreenSize();
    const ScreenLayout layout = LayOutScreen(screen, ManagerFrameShape());
    // A screen too small for the layout at one pixel a texel keeps the older
    // keys' sizes and places (fractions of the screen), which still fit it.
    const glm::vec2 scale =
        ClampToTextureSize(layout.fits ? ScaleFor(screen, layout.texel)
                                       : WindowScaleFor(windowRatio, windowScale, screen, windowName),
                           screen);
    GameWindow* created =
        GameWindowManager::Get().AddWindow(std::make_unique<GameWindow>(windowName, scale, screen));

    if (isCloseable)
        AddCloseButton(*created);

    // One camera per window in a scene: a second window naming a camera that
    // is taken is the scene's mistake, said once, and that window shows none.
    if (camera && camera->targetWindow) {
        Warning("WindowComponent of \"" + (entity ? entity->name : std::string()) +
                "\": its \"cameraEntityID\" names a camera that already shows another window; window \"" +
                windowName + "\" gets none.");
        camera = nullptr;
    }
    window = created;
    window->SetCamera(camera);
    window->isOpen = isEnabled;
    window->cameraFollowsWindow = !isCameraStatic;
    // Wholly on the screen, whatever its shape.
    glm::vec2 start = windowStartPosition;
    if (!layoutPlace.empty() && layout.fits) {
        LayoutPlace place = LayoutPlace::Game;
        if (LayoutPlaceNamed(layoutPlace, place))
            start = layout.Place(place);
        else
            Warning("WindowComponent " + windowName + ": \"layoutPlace\" \"" + layoutPlace +
                    "\" is no place of the screen layout; the window starts at \"windowStartPosition\".");
    }
    window->startPosition = GameWindowManager::Get().KeepOnScreen(*window, start);
    window->position = window->startPosition;
    if (window->cameraFollowsWindow && camera && camera->entity)
        window->viewOffset = ViewOffsetAtStart(*window, *camera);

    // One crack effect for the whole run, on the main window. A reloaded
    // scene's first cracked window takes over the one there is, uncracked,
    // rather than stacking a second one on the chain.
    if (isCrackedWindow && !crackEffect && !Windows().crackedWindowComponent && MainWindowExists()) {
        MainWindow& main = GetMainWindow();
        crackEffect = FirstCrackEffect(main);
        if (!crackEffect) {
            crackEffect = main.AttachPostProcess<VoronoiCrackPost>();
            // Its table now, like the chain's images, not in the first hit's frame.
            if (main.framebuffer)
                crackEffect->ReserveShardTable(main.framebuffer->size);
        }
        crackEffect->SetEnabled(false);
        crackEffect->SetCrackProgress(0.0f);
        Windows().crackedWindowComponent = this;
    }
}

void WindowComponent::Update()
{
    if (!isCrackedWindow)
        return;
    const auto& crackProgress = Ctx().windowEvents->crackProgress;
    const float progress = crackProgress ? crackProgress() : 0.0f;
    // No hits, no crack to show.
    if (!(progress > 0.0f) || !crackEffect || Frame().paused || IsWindowOpen("LoseScreenWindow") ||
        IsWindowOpen("WinScreenWindow"))
        return;
    crackEffect->SetEnabled(true);
    crackEffect->SetCrackProgress(progress);
}

namespace {

void CollectWindowComponents(const Entity* entity, std::vector<WindowComponent*>& out)
{
    for (const Entity* child : entity->children) {
        if (WindowComponent* component = GetComponent<WindowComponent>(child))
            out.push_back(component);
        CollectWindowComponents(child, out);
    }
}

} // namespace

std::vector<WindowComponent*> GetWindowComponentsInChildren(const Entity* entity)
{
    std::vector<WindowComponent*> out;
    if (entity)
        CollectWindowComponents(entity, out);
    return out;
}
