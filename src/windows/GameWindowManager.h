// Owns every game window, keeps them in stacking order (index 0 in front) and
// once per frame draws the open ones with their frames into the main render
// target over the desktop screenshot, then presents the frame.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "base/ChangeMarks.h"
#include "display/MainRenderTarget.h"
#include "windows/GameWindow.h"

class IndexedMesh;
class Shader;
class Texture;

// A window under the cursor and the cursor in its content half-extents
// (-1..1 across the content).
struct WindowHit {
    GameWindow* window = nullptr;
    glm::vec2 local{0.0f};
};

// One per engine (app/Engine), reached as GameWindowManager::Get()
// (Ctx().windows): a test's windows are not seen by the next test. Its own GL
// objects (the window quad, the frame's mesh and picture) are made on the
// first draw, so a manager can be made before, or without, a GL context.
class GameWindowManager {
public:
    GameWindowManager();
    // Deletes the windows left (the scene that named them is gone).
    ~GameWindowManager();
    GameWindowManager(const GameWindowManager&) = delete;
    GameWindowManager& operator=(const GameWindowManager&) = delete;

    // The current engine's manager.
    static GameWindowManager& Get();
    // The same; null only where no engine's context is current.
    static GameWindowManager* Instance();

    // Owned; index 0 is the front-most window. WindowComponent appends at the back.
    std::vector<GameWindow*> windows;

    // The quad a window's image is drawn on: corners (+-1, +-1).
    std::unique_ptr<IndexedMesh> windowQuad;
    Shader* windowShader = nullptr;
    // Nine-slice frame: a 4 x 4 grid at x, y in {-2, -1, 1, 2}; the inner ring sits
    // on the content edge, the outer ring on the frame rectangle.
    std::unique_ptr<IndexedMesh> decorationMesh;
    Shader* decorationShader = nullptr;
    std::unique_ptr<Texture> decorationTexture;
    glm::ivec2 decorationSize{0, 0};

    // Border fractions of the frame picture in texture coordinates.
    static constexpr float leftUV = 0.03125f;
    static constexpr float bottomUV = 0.03906f;
    static constexpr float rightUV = 0.963125f;
    static constexpr float topUV = 0.921875f;
    float borderSize = 0.86f;
    // Half-width of the screen-space projection.
    float screenZoom = 1.0f;

    // Height of the window's title band (the frame above its content) in
    // normalised y, as the frame is drawn and hit: it grows with the window.
    float TitleBandHeight(const GameWindow& window) const;
    // The first window, front to back, whose name is exactly `name`; null if none.
    GameWindow* FindWindow(std::string_view name) const;
    // To the front of its layer: on-top windows always stay before the others.
    void BringToFront(GameWindow* window);
    // The front-most open window under the cursor (normalised coordinates): the
    // content when q - c < cursor <= q + c on both axes, or also its frame.
    std::optional<WindowHit> FindWindowAt(glm::vec2 cursor, bool includeFrame) const;
    // The frame's outer corners (lower left, upper right) of a window whose
    // centre were `position`: the rectangle FindWindowAt hits with the frame.
    std::pair<glm::vec2, glm::vec2> FrameCorners(const GameWindow& window, glm::vec2 position) const;
    // The nearest position to `position` at which the whole window, frame
    // included, lies on the screen (centred on an axis it cannot fit).
    glm::vec2 KeepOnScreen(const GameWindow& window, glm::vec2 position) const;
    // Every open window back to front with its frame, the screen-space pass,
    // then the frame is presented into the back buffer.
    void DrawWindows();
    // Deletes every window and empties the list (scene reload).
    void DestroyAllWindows();

    // Appends a window at the back of the list and returns it.
    GameWindow* AddWindow(std::unique_ptr<GameWindow> window);

    // One window's own image: its camera follows it if it should, the world
    // passes draw into its framebuffer, its effects run. Returns the
    // framebuffer holding the image. Always draws.
    Framebuffer* RenderWindowContent(GameWindow& window);
    // The same image: the kept one when this frame's composition found
    // nothing it is drawn from changed, else drawn anew.
    Framebuffer* WindowImage(GameWindow& window);
    // A camera that follows its window is put where the window says.
    void FollowWindowCamera(GameWindow& window);

    // The frame's drawing, as the main loop runs it: the main target cleared,
    // the desktop copied in, DrawWindows. It reads the change marks
    // (base/ChangeMarks): when nothing on the frame changed, the main target is
    // kept as it is and only presented; a window whose view and world did not
    // change shows its kept image. A closed window's images are let go.
    void ComposeFrame();
    // Frames composed and frames whose composed image was kept (benchmarks, tests).
    uint64_t framesComposed = 0;
    uint64_t framesKept = 0;
    // Of the frames composed, those composed only where window images changed.
    uint64_t framesComposedInPart = 0;
    // The main target's pixels those frames composed, in all.
    uint64_t pixelsComposed = 0;

    // Set by tests: the size windows are laid out for instead of the main
    // window's framebuffer ({0, 0}: none; MainScreenSize).
    glm::ivec2 screenSizeOverride{0, 0};
    // The frame block's entries, kept so the per-frame upload does not allocate.
    std::vector<FrameBlockWindow> frameWindows;

private:
    // The first draw makes the quad, the frame's mesh, picture and programs.
    void MakeGpuResources();
    bool gpuResourcesMade = false;
    // Into the window's own target, all of it or only `areas` (x, y, width,
    // height; none is all).
    Framebuffer* DrawWindowContent(GameWindow& window, const PixelRects& areas = PixelRects());
    // The world's drawings of a window's view, limited to `area` (width 0: all of it).
    void DrawWindowPass(GameWindow& window, glm::ivec4 area);
    // The parts of the main target this frame's composition draws (none: all).
    PixelRects composeAreas;
    // The screen-space drawings, limited to `area` (width 0: all of it).
    void DrawScreenSpace(glm::ivec4 area, float f);
    // Each open window's image of this frame, by index, while it is composed.
    std::vector<Framebuffer*> windowImages;
    // What the frame shows besides the windows' images: the screen, the
    // desktop, and where each open window sits with its title-bar buttons.
    struct ButtonLook {
        bool visible = false;
        const Shader* program = nullptr;
        int state = 0;
        glm::vec2 offset{0.0f}, size{0.0f}, anchor{0.0f};
        const Texture* pictures[3] = {};
        bool operator==(const ButtonLook&) const = default;
    };
    struct PlacedWindow {
        const GameWindow* window = nullptr;
        glm::vec2 position{0.0f}, relativeSize{0.0f};
        glm::ivec2 pixelSize{0, 0};
        int transparencyMode = 0;
        size_t buttons = 0;
        bool operator==(const PlacedWindow&) const = default;
    };
    struct FrameLayout {
        glm::ivec2 screen{0, 0};
        float screenZoom = 0.0f;
        uint32_t desktopTexture = 0;
        glm::ivec2 desktopSize{0, 0};
        std::vector<PlacedWindow> windows;
        std::vector<ButtonLook> buttons;
        bool operator==(const FrameLayout&) const = default;
    };
    void ReadLayout(FrameLayout& layout) const;
    FrameLayout composedLayout, currentLayout;
    // The marks this frame was composed from (kept to reuse their storage).
    ChangeMarks takenMarks;
    bool composedOnce = false;
    uint64_t composedWrites = 0;
    void DrawWindow(GameWindow& window, Framebuffer* image, const glm::mat4& screenProjection, float f);
    void DrawDecoration(const GameWindow& window, const glm::mat4& screenProjection, float f);

    struct WindowUniforms {
        int transparencyMode = -1, pos = -1, proj = -1, size = -1;
    } windowUniforms;
    struct DecorUniforms {
        int position = -1, xOverY = -1, proj = -1, top = -1, bottom = -1, left = -1, right = -1, border = -1,
            windowSize = -1;
    } decorUniforms;
    bool decorationLoaded = false;
};

// The scene was cleared (SceneEvents::cleared): every game window goes, if
// the manager has been made.
void DestroyAllGameWindows();

// Each frame: the frame block at uniform binding 4 (time, framebuffer size,
// then every game window of the window manager, in stacking order).
void UploadFrameBlock();
