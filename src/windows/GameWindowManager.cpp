#include "windows/GameWindowManager.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include <GL/glew.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "base/ChangeMarks.h"
#include "base/Context.h"
#include "base/Log.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "render/Camera.h"
#include "render/DrawSignature.h"
#include "render/IndexedMesh.h"
#include "render/Renderable.h"
#include "resources/ResourceCache.h"
#include "render/TextureResource.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TransformBlock.h"
#include "windows/Action.h"
#include "windows/WindowInput.h"

namespace {

constexpr const char* kDecorationFile = "Assets/WindowDecor_v2.png";
// The decoration mesh's indices of its eight border quads (the centre follows).
constexpr GLsizei kDecorationBandIndices = 48;

std::unique_ptr<IndexedMesh> MakeWindowQuad()
{
    std::vector<Vertex> vertices(4);
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 uv = (corners[i] + 1.0f) * 0.5f;
        vertices[i].position = glm::vec3(corners[i], 0.0f);
        vertices[i].uvw = glm::vec3(uv, 0.0f);
        vertices[i].uv = uv;
    }
    return std::make_unique<IndexedMesh>(std::move(vertices), std::vector<uint32_t>{1, 3, 0, 0, 3, 2});
}

// Texture coordinate of a grid line: the border fraction on the inner ring,
// the picture's edge on the outer one.
float GridUv(float p, float lowUv, float highUv)
{
    if (p == -1.0f)
        return lowUv;
    if (p == 1.0f)
        return highUv;
    return (p + 2.0f) / 4.0f;
}

std::unique_ptr<IndexedMesh> MakeDecorationMesh()
{
    const float grid[4] = {-2.0f, -1.0f, 1.0f, 2.0f};
    std::vector<Vertex> vertices;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            Vertex v;
            v.position = glm::vec3(grid[column], grid[row], 0.0f);
            v.uv = glm::vec2(GridUv(grid[column], GameWindowManager::leftUV, GameWindowManager::rightUV),
                             GridUv(grid[row], GameWindowManager::bottomUV, GameWindowManager::topUV));
            v.uvw = glm::vec3(v.uv, 0.0f);
            vertices.push_back(v);
        }
    // Nine quads wound like the window quad, the centre one last.
    std::vector<uint32_t> indices;
    auto quad = [&](uint32_t row, uint32_t column) {
        const uint32_t bl = row * 4 + column, br = bl + 1, tl = bl + 4, tr = tl + 1;
        indices.insert(indices.end(), {br, tr, bl, bl, tr, tl});
    };
    for (uint32_t row = 0; row < 3; ++row)
        for (uint32_t column = 0; column < 3; ++column)
            if (row != 1 || column != 1)
                quad(row, column);
    quad(1, 1);
    return std::make_unique<IndexedMesh>(std::move(vertices), std::move(indices));
}

// Draws reach colour attachment 0 only. Every program we have writes that one
// output; the other attachments keep their clear value for the effects that
// read them. On a software rasteriser each enabled attachment is paid for by
// every fragment (about four times the cost of colour 0 alone).
void DrawIntoColourZero(const Framebuffer* framebuffer)
{
    static const GLenum colourZero = GL_COLOR_ATTACHMENT0;
    if (framebuffer)
        glNamedFramebufferDrawBuffers(framebuffer->id, 1, &colourZero);
}

// The pixels of a window's image that a world rectangle covers (`toWindow`:
// the window's projection x view). A pixel is drawn when its centre is
// inside a drawing: one more on each side is enough.
glm::ivec4 WindowPixelsOf(const GameWindow& window, const glm::mat4& toWindow, glm::vec2 low, glm::vec2 high)
{
    glm::vec2 from(std::numeric_limits<float>::max()), to(-std::numeric_limits<float>::max());
    for (float x : {low.x, high.x})
        for (float y : {low.y, high.y}) {
            const glm::vec4 c = toWindow * glm::vec4(x, y, 0.0f, 1.0f);
            const glm::vec2 p = (glm::vec2(c) / c.w * 0.5f + 0.5f) * glm::vec2(window.pixelSize);
            from = glm::min(from, p);
            to = glm::max(to, p);
        }
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(from)) - 1, glm::ivec2(0), window.pixelSize);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(to)) + 1, glm::ivec2(0), window.pixelSize);
    return {a, glm::max(b - a, glm::ivec2(0))};
}

// The main target's pixels that show a part of a window's image (all of it
// when the part's width is 0). The image is stretched over the window's
// place and may be filtered: a margin of one stretched pixel and one more.
glm::ivec4 ScreenPixelsOf(const GameWindow& window, glm::ivec4 part, glm::ivec2 target)
{
    const glm::vec2 pixels(glm::max(window.pixelSize, glm::ivec2(1)));
    glm::vec2 from(0.0f), to(pixels);
    if (part.z > 0) {
        from = glm::vec2(part.x, part.y);
        to = from + glm::vec2(part.z, part.w);
    }
    auto onScreen = [&](glm::vec2 p) {
        const glm::vec2 n = window.position - window.relativeSize + 2.0f * window.relativeSize * p / pixels;
        return (n + 1.0f) * 0.5f * glm::vec2(target);
    };
    const glm::vec2 margin = glm::ceil(window.relativeSize * glm::vec2(target) / pixels) + 1.0f;
    const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(onScreen(from) - margin)), glm::ivec2(0), target);
    const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(onScreen(to) + margin)), glm::ivec2(0), target);
    return {a, glm::max(b - a, glm::ivec2(0))};
}

// Drawing limited to a rectangle of the bound target, or not (width 0).
void LimitDrawingTo(glm::ivec4 area)
{
    if (area.z > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area.x, area.y, area.z, area.w);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

} // namespace

GameWindowManager& GameWindowManager::Get() { return *Ctx().windows; }

GameWindowManager* GameWindowManager::Instance() { return HasContext() ? Ctx().windows : nullptr; }

void DestroyAllGameWindows()
{
    if (GameWindowManager* manager = GameWindowManager::Instance())
        manager->DestroyAllWindows();
}

GameWindowManager::GameWindowManager() = default;

GameWindowManager::~GameWindowManager()
{
    // The engine's end: the scene that named these windows is gone already.
    for (GameWindow* window : windows)
        delete window;
}

void GameWindowManager::MakeGpuResources()
{
    if (gpuResourcesMade)
        return;
    gpuResourcesMade = true;
    windowQuad = MakeWindowQuad();
    decorationMesh = MakeDecorationMesh();
    windowShader = GetShader({{GL_VERTEX_SHADER, "WindowShader.vert"}, {GL_FRAGMENT_SHADER, "WindowShader.frag"}});
    decorationShader = GetShader({{GL_VERTEX_SHADER, "WindowDecor.vert"}, {GL_FRAGMENT_SHADER, "WindowDecor.frag"}});

    if (windowShader->linked) {
        const GLuint p = windowShader->program;
        windowUniforms = {glGetUniformLocation(p, "TransparencyMode"), glGetUniformLocation(p, "Pos"),
                          glGetUniformLocation(p, "Proj"), glGetUniformLocation(p, "Size")};
    }
    if (decorationShader->linked) {
        const GLuint p = decorationShader->program;
        decorUniforms = {glGetUniformLocation(p, "Position"),   glGetUniformLocation(p, "XOverYRatio"),
                         glGetUniformLocation(p, "Proj"),       glGetUniformLocation(p, "TopSize"),
                         glGetUniformLocation(p, "BottomSize"), glGetUniformLocation(p, "LeftSize"),
                         glGetUniformLocation(p, "RightSize"),  glGetUniformLocation(p, "BorderSize"),
                         glGetUniformLocation(p, "WindowSize")};
    }

    // The texture reports a missing picture itself and falls back to one white
    // pixel, which would paint over every window: such a frame is not drawn.
    decorationTexture = std::make_unique<Texture>(kDecorationFile);
    decorationSize = decorationTexture->size;
    decorationLoaded = decorationTexture->path == kDecorationFile && decorationSize.x > 1 && decorationSize.y > 1;
}

GameWindow* GameWindowManager::FindWindow(std::string_view name) const
{
    for (GameWindow* window : windows)
        if (window->name == name)
            return window;
    return nullptr;
}

void GameWindowManager::BringToFront(GameWindow* window)
{
    auto self = std::find(windows.begin(), windows.end(), window);
    if (!window || self == windows.end())
        return;
    auto sameLayer = std::find_if(windows.begin(), windows.end(),
                                  [&](const GameWindow* w) { return w->isOnTop == window->isOnTop; });
    if (*sameLayer == window) {
        if (self == windows.begin())
            return;
        windows.erase(self);
        auto insertAt = windows.begin();
        if (!window->isOnTop)
            insertAt = std::find_if(windows.begin(), windows.end(), [](const GameWindow* w) { return !w->isOnTop; });
        windows.insert(insertAt, window);
        return;
    }
    // Before the first window of its own layer.
    GameWindow* before = *sameLayer;
    windows.erase(self);
    windows.insert(std::find(windows.begin(), windows.end(), before), window);
}

float GameWindowManager::TitleBandHeight(const GameWindow& window) const
{
    return (1 - topUV) * (window.relativeSize.y / 2 + borderSize);
}

std::optional<WindowHit> GameWindowManager::FindWindowAt(glm::vec2 cursor, bool includeFrame) const
{
    // A copy: callers may reorder the list while they act on a hit.
    const std::vector<GameWindow*> snapshot = windows;
    for (GameWindow* window : snapshot) {
        if (!window->isOpen)
            continue;
        const glm::vec2 c = window->relativeSize, q = window->position;
        glm::vec2 low = q - c, high = q + c;
        bool hit = cursor.x > low.x && cursor.x <= high.x && cursor.y > low.y && cursor.y <= high.y;
        if (!hit && includeFrame) {
            std::tie(low, high) = FrameCorners(*window, q);
            hit = cursor.x > low.x && cursor.x <= high.x && cursor.y > low.y && cursor.y <= high.y;
        }
        if (hit)
            return WindowHit{window, (cursor - q) / c};
    }
    return std::nullopt;
}

std::pair<glm::vec2, glm::vec2> GameWindowManager::FrameCorners(const GameWindow& window, glm::vec2 position) const
{
    const glm::vec2 c = window.relativeSize;
    const glm::vec2 low =
        position - c - glm::vec2(leftUV * (c.x / 2 + borderSize), bottomUV * (c.y / 2 + borderSize));
    const glm::vec2 high = position + c + glm::vec2((1 - rightUV) * (c.x / 2 + borderSize), TitleBandHeight(window));
    return {low, high};
}

glm::vec2 GameWindowManager::KeepOnScreen(const GameWindow& window, glm::vec2 position) const
{
    const auto [low, high] = FrameCorners(window, position);
    glm::vec2 placed = position;
    for (int axis = 0; axis < 2; ++axis) {
        if (high[axis] - low[axis] >= 2.0f)
            placed[axis] = position[axis] - (low[axis] + high[axis]) / 2; // too big: centred
        else if (low[axis] < -1.0f)
            placed[axis] += -1.0f - low[axis];
        else if (high[axis] > 1.0f)
            placed[axis] -= high[axis] - 1.0f;
    }
    return placed;
}

GameWindow* GameWindowManager::AddWindow(std::unique_ptr<GameWindow> window)
{
    windows.push_back(window.release());
    return windows.back();
}

void GameWindowManager::DestroyAllWindows()
{
    // Emptied first, so nothing can reach a window while it is being deleted.
    std::vector<GameWindow*> doomed;
    doomed.swap(windows);
    for (GameWindow* window : doomed)
        delete window;
    // A new window may take a deleted one's address: a drag or a button press
    // begun before a reload must not carry over to it.
    ResetWindowInput();
    // Actions hold their window and target entity by pointer; both are gone.
    ClearActions();
}

void GameWindowManager::ComposeFrame()
{
    // Before the marks are taken: loading the frame's picture marks a
    // texture change, which would make the next frame look changed.
    MakeGpuResources();
    // A closed window holds no pixels (before the marks too: letting them go
    // marks a change this frame shows).
    for (GameWindow* window : windows)
        if (!window->isOpen)
            window->ReleaseImages();
    // What was marked up to now is what this frame shows; marks made while it
    // is drawn count for the next one.
    ChangeMarks& changed = takenMarks;
    if (HasContext() && Ctx().changes)
        Ctx().changes->TakeInto(changed);
    else
        changed.MarkAll();
    if (!ImageReuse()) {
        // Everything drawn as it always was, the whole target cleared.
        composedOnce = false;
        for (GameWindow* window : windows)
            window->keptImage.framebuffer = nullptr;
        ClearMainRenderTarget();
        CopyDesktopToMainTarget();
        DrawWindows();
        ++framesComposed;
        return;
    }
    // A camera seen through two windows is placed by each in turn as they are
    // drawn: then no image of theirs is kept.
    std::vector<const CameraComponent*> cameras;
    bool sharedCamera = false;
    for (const GameWindow* window : windows)
        if (window->isOpen && window->camera) {
            sharedCamera |= std::find(cameras.begin(), cameras.end(), window->camera) != cameras.end();
            cameras.push_back(window->camera);
        }
    const glm::ivec2 target = GetMainWindow().framebuffer ? GetMainWindow().framebuffer->size : MainScreenSize();
    // The parts of the frame that show a window image drawn again.
    PixelRects changedOnScreen;
    bool windowChanged = false;
    for (size_t i = windows.size(); i-- > 0;) {
        GameWindow& window = *windows[i];
        GameWindow::KeptImage& kept = window.keptImage;
        kept.keepThisFrame = false;
        PixelRects& parts = kept.redrawAreas;
        parts.Clear();
        if (!window.isOpen)
            continue;
        FollowWindowCamera(window);
        const GameWindow::ViewPoint view = window.CurrentView();
        const bool effectsChanged = changed.effects && !window.effects.empty();
        const bool sameView = WindowImageKeeping() && !sharedCamera && kept.framebuffer && view == kept.view
                              && !effectsChanged;
        // Only what changed is drawn again over the image kept in the
        // window's own target (an effect's output is drawn whole).
        const bool inPart = sameView && kept.framebuffer == window.framebuffer.get();
        bool worldChanged = false;
        if (window.camera) {
            // A little wider than the view: a sprite culled at its edge is still drawn.
            const Rect seen = GetVisibleRect(*window.camera);
            const glm::vec2 half = seen.size * 0.5f + glm::vec2(1.0f);
            const glm::mat4 toWindow = view.projection * view.view;
            changed.EachWithin(view.layerMask, seen.center - half, seen.center + half,
                               [&](glm::vec2 low, glm::vec2 high) {
                                   worldChanged = true;
                                   if (inPart)
                                       parts.Add(WindowPixelsOf(window, toWindow, low, high));
                               });
        }
        kept.keepThisFrame = sameView && !worldChanged;
        if (inPart && worldChanged) {
            if (parts.Empty())
                kept.keepThisFrame = true; // changed only out of sight
            else if (parts.Area() * 4 >= int64_t(window.pixelSize.x) * window.pixelSize.y * 3)
                parts.Clear(); // most of it: drawn whole, in one pass
        }
        if (!kept.keepThisFrame) {
            windowChanged = true;
            if (parts.Empty())
                changedOnScreen.Add(ScreenPixelsOf(window, glm::ivec4(0), target));
            for (const glm::ivec4& part : parts)
                changedOnScreen.Add(ScreenPixelsOf(window, part, target));
        }
    }

    ReadLayout(currentLayout);
    const bool sameLayout = composedOnce && !changed.screen && !sharedCamera && currentLayout == composedLayout
                            && composedWrites == MainTargetWrites();
    if (sameLayout && !windowChanged) {
        for (GameWindow* window : windows)
            window->keptImage.keepThisFrame = false;
        ++framesKept;
        PresentMainRenderTarget(true, changed.effects);
        return;
    }
    // With the same layout only the windows' changed parts are composed again.
    composeAreas.Clear();
    if (sameLayout) {
        composeAreas = changedOnScreen;
        ++framesComposedInPart;
    }
    pixelsComposed += sameLayout ? uint64_t(composeAreas.Area()) : uint64_t(target.x) * uint64_t(target.y);
    // Colour 0 is cleared only where the desktop would not cover it.
    const bool clearColour = !DesktopCoversMainTarget();
    if (composeAreas.Empty()) {
        LimitDrawingTo(glm::ivec4(0));
        ClearMainRenderTarget(clearColour);
        CopyDesktopToMainTarget();
    }
    for (const glm::ivec4& area : composeAreas) {
        LimitDrawingTo(area);
        ClearMainRenderTarget(clearColour);
        CopyDesktopToMainTarget();
    }
    DrawWindows();
    composeAreas.Clear();
    ++framesComposed;
    std::swap(composedLayout, currentLayout);
    composedOnce = true;
    composedWrites = MainTargetWrites();
}

void GameWindowManager::ReadLayout(FrameLayout& layout) const
{
    layout.screen = MainScreenSize();
    layout.screenZoom = screenZoom;
    const Texture* desktop = DesktopTexture();
    layout.desktopTexture = desktop ? desktop->id : Texture::kNoTexture;
    layout.desktopSize = {GetDesktopScreenshot().width, GetDesktopScreenshot().height};
    layout.windows.clear();
    layout.buttons.clear();
    for (const GameWindow* window : windows) {
        if (!window->isOpen)
            continue;
        layout.windows.push_back({window, window->position, window->relativeSize, window->pixelSize,
                                  window->transparencyMode, window->buttons.size()});
        for (const GameWindowButton& button : window->buttons) {
            ButtonLook look;
            look.visible = button.visible;
            if (button.visible) {
                look.program = button.program;
                look.state = static_cast<int>(button.state);
                look.offset = button.offset;
                look.size = button.size;
                look.anchor = button.anchor;
                const TextureResource* resources[3] = {button.normal, button.over, button.click};
                for (int k = 0; k < 3; ++k)
                    look.pictures[k] = resources[k] ? resources[k]->texture.get() : nullptr;
            }
            layout.buttons.push_back(look);
        }
    }
}

void GameWindowManager::DrawWindows()
{
    MakeGpuResources();
    NoteMainTargetWritten();
    const glm::ivec2 screen = MainScreenSize();
    const float f = screen.x > 0 ? static_cast<float>(screen.y) / static_cast<float>(screen.x) : 1.0f;
    const glm::mat4 screenProjection = glm::ortho(-1.0f, 1.0f, -f, f, -1.0f, 1.0f);

    // Every window's image first (drawn again where it changed), then the
    // frame composed over each changed part.
    windowImages.assign(windows.size(), nullptr);
    for (size_t i = windows.size(); i-- > 0;)
        if (i < windows.size() && windows[i]->isOpen)
            windowImages[i] = WindowImage(*windows[i]);
    auto compose = [&](glm::ivec4 area) {
        for (size_t i = std::min(windows.size(), windowImages.size()); i-- > 0;)
            if (windows[i]->isOpen && windowImages[i]) {
                LimitDrawingTo(area);
                DrawWindow(*windows[i], windowImages[i], screenProjection, f);
            }
        DrawScreenSpace(area, f);
    };
    if (composeAreas.Empty())
        compose(glm::ivec4(0));
    for (const glm::ivec4& area : composeAreas)
        compose(area);
    windowImages.clear();

    glDisable(GL_SCISSOR_TEST);
    PresentMainRenderTarget(false, true, composeAreas);
}

void GameWindowManager::DrawScreenSpace(glm::ivec4 area, float f)
{
    // Straight into the main render target, no camera.
    GetMainWindow().BindRenderTarget();
    LimitDrawingTo(area);
    DrawIntoColourZero(GetMainWindow().framebuffer.get());
    Transforms().view = glm::mat4(1.0f);
    Transforms().projection =
        glm::ortho(-screenZoom, screenZoom, -screenZoom * f, screenZoom * f, -100.0f, 100.0f);
    UploadTransforms();
    const std::vector<Entity*>& roots = CurrentScene().rootEntities;
    for (size_t i = 0; i < roots.size(); ++i)
        if (roots[i])
            DrawEntity(roots[i], nullptr, false);
    TransparentPass(nullptr, false);
}

void GameWindowManager::FollowWindowCamera(GameWindow& window)
{
    const glm::ivec2 screen = MainScreenSize();
    const float f = screen.x > 0 ? static_cast<float>(screen.y) / static_cast<float>(screen.x) : 1.0f;
    CameraComponent* camera = window.camera;
    if (camera && window.cameraFollowsWindow && camera->entity && window.relativeSize.y != 0.0f) {
        const float d = camera->orthographicSize;
        const glm::vec3 place(window.position.x * d / (window.relativeSize.y * f) + window.viewOffset.x,
                              window.position.y * d / window.relativeSize.y + window.viewOffset.y, 1.0f);
        // Placed again only when it moves: placing marks the camera's world changed.
        Transform& transform = camera->entity->transform;
        if (transform.WorldPosition() != place)
            transform.SetWorldPosition(place);
    }
}

Framebuffer* GameWindowManager::RenderWindowContent(GameWindow& window)
{
    FollowWindowCamera(window);
    // Drawn outside the composition: what is kept is not vouched for.
    window.keptImage.framebuffer = nullptr;
    return DrawWindowContent(window);
}

Framebuffer* GameWindowManager::WindowImage(GameWindow& window)
{
    GameWindow::KeptImage& kept = window.keptImage;
    const bool keep = kept.keepThisFrame && kept.framebuffer;
    kept.keepThisFrame = false;
    if (keep)
        return kept.framebuffer;
    FollowWindowCamera(window);
    kept.view = window.CurrentView();
    Framebuffer* image = DrawWindowContent(window, kept.redrawAreas);
    ++kept.drawn;
    const bool inPart = !kept.redrawAreas.Empty();
    kept.drawnInPart += inPart;
    kept.pixelsDrawn += inPart ? uint64_t(kept.redrawAreas.Area())
                               : uint64_t(window.pixelSize.x) * uint64_t(window.pixelSize.y);
    kept.redrawAreas.Clear();
    kept.framebuffer = ImageReuse() ? image : nullptr;
    return image;
}

Framebuffer* GameWindowManager::DrawWindowContent(GameWindow& window, const PixelRects& areas)
{
    Transforms().view = window.View();
    Transforms().projection = window.Projection();
    UploadTransforms();
    if (areas.Empty())
        DrawWindowPass(window, glm::ivec4(0));
    for (const glm::ivec4& area : areas)
        DrawWindowPass(window, area);
    glDisable(GL_SCISSOR_TEST);
    return window.RunPostProcesses();
}

void GameWindowManager::DrawWindowPass(GameWindow& window, glm::ivec4 area)
{
    CameraComponent* camera = window.camera;
    window.BindRenderTarget();
    // Everything inside the area is drawn as a whole redraw would draw it;
    // what lies outside stays as the kept image has it.
    LimitDrawingTo(area);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The opaque pass starts from the same state whichever window was drawn
    // before, so an image kept from another frame's order is the same image.
    glDisable(GL_BLEND);
    window.BindRenderTarget();
    DrawIntoColourZero(window.framebuffer.get());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    if (camera) {
        const std::vector<Entity*>& roots = CurrentScene().rootEntities;
        for (size_t i = 0; i < roots.size(); ++i)
            if (Entity* root = roots[i]; root && camera->SeesLayer(root->renderLayer))
                DrawEntity(root, camera, true);
    }
    glDisable(GL_DEPTH_TEST);
    if (camera)
        TransparentPass(camera, true);
}

void GameWindowManager::DrawWindow(GameWindow& window, Framebuffer* image, const glm::mat4& screenProjection, float f)
{
    GetMainWindow().BindRenderTarget();
    DrawIntoColourZero(GetMainWindow().framebuffer.get());
    if (windowShader->linked) {
        glUseProgram(windowShader->program);
        glUniform1i(windowUniforms.transparencyMode, window.transparencyMode);
        glUniform2f(windowUniforms.pos, window.position.x, window.position.y * f);
        glUniformMatrix4fv(windowUniforms.proj, 1, GL_FALSE, glm::value_ptr(screenProjection));
        glUniform2f(windowUniforms.size, window.relativeSize.x, window.relativeSize.y * f);
    } else {
        glUseProgram(0);
    }
    // An opaque window replaces what is under it; blending (left on by the
    // previous window's frame) would only cost time.
    if (window.transparencyMode == 0) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    }
    if (Texture* colour = image->GetTexture(Framebuffer::Color0))
        colour->BindToSlot(0);
    glActiveTexture(GL_TEXTURE0);
    windowQuad->Draw();

    DrawDecoration(window, screenProjection, f);
    // Title-bar buttons, over the frame.
    for (const GameWindowButton& button : window.buttons)
        if (button.visible)
            button.DrawButton();
    glUseProgram(0);
}

void GameWindowManager::DrawDecoration(const GameWindow& window, const glm::mat4& screenProjection, float f)
{
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    if (!decorationLoaded)
        return;
    if (decorationShader->linked) {
        glUseProgram(decorationShader->program);
        glUniform2f(decorUniforms.position, window.position.x, window.position.y * f);
        glUniform1f(decorUniforms.xOverY, static_cast<float>(decorationSize.x) / static_cast<float>(decorationSize.y));
        glUniformMatrix4fv(decorUniforms.proj, 1, GL_FALSE, glm::value_ptr(screenProjection));
        glUniform1f(decorUniforms.top, 1.0f - topUV);
        glUniform1f(decorUniforms.bottom, bottomUV);
        glUniform1f(decorUniforms.left, leftUV);
        glUniform1f(decorUniforms.right, 1.0f - rightUV);
        glUniform1f(decorUniforms.border, borderSize);
        glUniform2f(decorUniforms.windowSize, window.relativeSize.x, window.relativeSize.y * f);
    } else {
        glUseProgram(0);
    }
    decorationTexture->BindToSlot(0);
    glActiveTexture(GL_TEXTURE0);
    // The eight bands only: the frame picture's centre is clear, and blending
    // it over every content pixel would cost as much as the window itself.
    glBindVertexArray(decorationMesh->vao);
    glDrawElements(GL_TRIANGLES, kDecorationBandIndices, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void UploadFrameBlock()
{
    GameWindowManager& manager = GameWindowManager::Get();
    // Kept between frames so the per-frame upload does not allocate.
    std::vector<FrameBlockWindow>& frameWindows = manager.frameWindows;
    frameWindows.clear();
    for (const GameWindow* window : manager.windows)
        frameWindows.push_back({window->pixelSize, window->relativeSize});
    UploadFrameBlock(frameWindows);
}
