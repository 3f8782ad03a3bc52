/*
 * Draws a Dear ImGui debug overlay over the finished frame, fed from the game's own backend input
 * rather than an ImGui platform layer. StartDebugOverlayFrame runs after the event poll and begins
 * the ImGui frame there, so the mouse is read where it was pressed. UpdateDebugOverlay later
 * records the frame time, handles F3, begins the frame if none is open, builds the panels and
 * collider outlines, and renders them. All state lives in App().overlay, and frameBegun links the
 * two calls. A frame begun but not rendered is ended by DropImGuiFrame or the state's destructor
 * before another starts.
 */
#include "app/DebugOverlay.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "app/AppState.h"
#include "platform/Backend.h"
#include "base/Context.h"
#include "display/MainWindow.h"
#include "ecs/ComponentRegistry.h"
#include "ecs/Entity.h"
#include "ecs/EntitySearch.h"
#include "game/CharacterControllerComponent.h"
#include "game/ModuleManagerComponent.h"
#include "game/Player.h"
#include "platform/Input.h"
#include "physics/SquareColliderComponent.h"
#include "physics/TilemapColliderComponent.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

// Ends a frame left open at shutdown, and only while an ImGui context still exists to end it in.
DebugOverlayState::~DebugOverlayState()
{
    if (frameBegun && ImGui::GetCurrentContext())
        ImGui::EndFrame();
}

namespace {

constexpr int kFrameHistory = DebugOverlayState::kFrameHistory;

DebugOverlayState& Overlay() { return App().overlay; }

const ImU32 kSolidColour = IM_COL32(80, 255, 120, 255);
const ImU32 kTriggerColour = IM_COL32(255, 80, 220, 255);
const ImU32 kTileColour = IM_COL32(255, 200, 40, 200);

std::string ClassName(const Component& component);

// The name the scene file gives the component's class (its class name when
// it has none).
std::string SceneName(const Component& component)
{
    // Scans the registry linearly in table order. Rows without a type are skipped, and the first
    // row whose type_info equals the component's wins.
    for (const ComponentRow& row : Ctx().components->All())
        if (row.type && *row.type == typeid(component))
            return row.sceneName;
    return ClassName(component);
}

std::string ClassName(const Component& component)
{
    // __cxa_demangle returns a malloc'd buffer, which the unique_ptr frees with std::free. When
    // status is nonzero or the pointer is null, the raw mangled name is returned instead.
    const char* mangled = typeid(component).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

// Stores the milliseconds since the previous call in slot frameNext and then advances it with
// wrap-around. For example, with lastFrameTime at 1.000 s and now at 1.016 s, 16 ms is stored.
// While lastFrameTime is negative, only the time is noted.
void RecordFrameTime(double now)
{
    DebugOverlayState& overlay = Overlay();
    if (overlay.lastFrameTime >= 0.0) {
        overlay.frameMs[overlay.frameNext] = static_cast<float>((now - overlay.lastFrameTime) * 1000.0);
        overlay.frameNext = (overlay.frameNext + 1) % kFrameHistory;
    }
    overlay.lastFrameTime = now;
}

void FrameWindow()
{
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(420, 0), ImGuiCond_Always);
    ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
    DebugOverlayState& overlay = Overlay();
    const float* frameMs = overlay.frameMs;
    const int frameNext = overlay.frameNext;
    // The newest sample sits one slot behind frameNext, so with frameNext at 0 it is the last
    // slot. The mean is taken over every slot, filled or not.
    const float last = frameMs[(frameNext + kFrameHistory - 1) % kFrameHistory];
    float sum = 0.0f;
    for (int i = 0; i < kFrameHistory; ++i)
        sum += frameMs[i];
    const float mean = sum / kFrameHistory;
    ImGui::Text("%.2f ms (%.1f FPS), mean %.2f ms", last, last > 0 ? 1000.0f / last : 0.0f, mean);
    // The offset frameNext makes the plot start at the oldest sample. The top of the scale is
    // max(33.4, 3 × mean): a mean of 16.7 ms gives 50.1, and a mean of 8 ms gives 33.4.
    ImGui::PlotLines("##frame ms", frameMs, kFrameHistory, frameNext, "frame ms", 0.0f, std::max(33.4f, mean * 3),
                     ImVec2(400, 80));

    // The game: the active module, the hunter.
    int module = 0;
    // Picks the first of modules 1 to 3 whose manager exists and whose entity is active, or 0 when
    // none is.
    for (int n = 1; n <= 3 && !module; ++n)
        if (ModuleManagerComponent* manager = GetModuleManager(n); manager && manager->entity->IsActive())
            module = n;
    ImGui::Text("module %d", module);
    if (CharacterControllerComponent* controller = FindPlayerController()) {
        const glm::vec3 at = controller->entity->transform.WorldPosition();
        ImGui::Text("hunter at (%.2f, %.2f), hits %d", at.x, at.y, controller->hitCount);
    }
    ImGui::Checkbox("outline colliders", &overlay.outlineColliders);
    ImGui::End();
}

void EntityNode(Entity* entity)
{
    // The entity's address is the ImGui ID, so entities sharing a name keep separate tree state.
    // The "##node" label is hidden, and the visible text comes from the format string.
    ImGui::PushID(entity);
    const bool open = ImGui::TreeNodeEx("##node", entity->children.empty() ? ImGuiTreeNodeFlags_Leaf : 0, "%s%s",
                                        entity->name.c_str(), entity->IsActive() ? "" : " (inactive)");
    if (open) {
        // The checkbox reads the entity's own ActiveSelf and writes through SetActive, while the
        // label above reports IsActive().
        bool active = entity->ActiveSelf;
        if (ImGui::Checkbox("active", &active))
            entity->SetActive(active);
        const glm::vec3 p = entity->transform.WorldPosition();
        ImGui::Text("position (%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        for (const auto& component : entity->components)
            ImGui::BulletText("%s%s", SceneName(*component).c_str(), component->enabled ? "" : " (off)");
        for (Entity* child : entity->children)
            EntityNode(child);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void SceneWindow()
{
    ImGui::SetNextWindowPos(ImVec2(10, 260), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 400), ImGuiCond_FirstUseEver);
    ImGui::Begin("Scene");
    if (ImGui::CollapsingHeader("Windows, front first", ImGuiTreeNodeFlags_DefaultOpen))
        for (GameWindow* window : GameWindowManager::Get().windows) {
            ImGui::PushID(window);
            ImGui::Checkbox("##open", &window->isOpen);
            ImGui::SameLine();
            ImGui::Text("%s  at (%.2f, %.2f)  size (%.3f, %.3f)", window->name.c_str(), window->position.x,
                        window->position.y, window->relativeSize.x, window->relativeSize.y);
            ImGui::PopID();
        }
    if (ImGui::CollapsingHeader("Entities"))
        for (Entity* root : CurrentScene().rootEntities)
            EntityNode(root);
    ImGui::End();
}

void OutlineBox(ImDrawList* list, const GameWindow& window, glm::vec2 min, glm::vec2 max, ImU32 colour)
{
    // Mapping to screen pixels may reverse an axis, so the two corners are reordered with min/max
    // before a 2-pixel rectangle is drawn.
    const glm::vec2 a = window.WorldToScreenPixels(glm::vec3(min, 0.0f));
    const glm::vec2 b = window.WorldToScreenPixels(glm::vec3(max, 0.0f));
    list->AddRect(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)), ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)),
                  colour, 0.0f, 0, 2.0f);
}

// Inside the game window only: box colliders, trigger boxes and wall tiles.
void OutlineColliders()
{
    const GameWindow* game = GameWindowManager::Get().FindWindow("GameWindow");
    if (!game || !game->isOpen)
        return;
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // The game window's corners (-1,-1) and (1,1) are mapped to world space and then to pixels to
    // build a clip rectangle, so outlines falling outside that window are cut off.
    const glm::vec2 c0 = game->WorldToScreenPixels(glm::vec3(glm::vec2(game->WindowToWorld({-1.0f, -1.0f})), 0.0f));
    const glm::vec2 c1 = game->WorldToScreenPixels(glm::vec3(glm::vec2(game->WindowToWorld({1.0f, 1.0f})), 0.0f));
    list->PushClipRect(ImVec2(std::min(c0.x, c1.x), std::min(c0.y, c1.y)),
                       ImVec2(std::max(c0.x, c1.x), std::max(c0.y, c1.y)), true);
    for (Entity* entity : FindAllEntitiesWith<TilemapColliderComponent>()) {
        if (!entity->IsActive())
            continue;
        // Each tile is (centre x, centre y, width, height) in the entity's local space: (2, 3, 1,
        // 1) spans (1.5, 2.5) to (2.5, 3.5) before the model matrix is applied. Tiles check only
        // the entity's activity, while boxes below must also be enabled.
        const glm::mat4 model = entity->transform.model;
        for (const glm::vec4& t : GetComponent<TilemapColliderComponent>(entity)->tiles) {
            const glm::vec4 lo = model * glm::vec4(t.x - t.z / 2, t.y - t.w / 2, 0.0f, 1.0f);
            const glm::vec4 hi = model * glm::vec4(t.x + t.z / 2, t.y + t.w / 2, 0.0f, 1.0f);
            OutlineBox(list, *game, glm::vec2(lo), glm::vec2(hi), kTileColour);
        }
    }
    for (Entity* entity : FindAllEntitiesWith<SquareColliderComponent>()) {
        SquareColliderComponent* box = GetComponent<SquareColliderComponent>(entity);
        if (!entity->IsActive() || !box->enabled)
            continue;
        OutlineBox(list, *game, box->WorldMinCorner(), box->WorldMaxCorner(),
                   box->isTrigger ? kTriggerColour : kSolidColour);
    }
    list->PopClipRect();
}

// The main window's framebuffer, when there is one to draw on.
GLFWwindow* OverlayWindow(int& width, int& height)
{
    // Returns null when there is no main window, no ImGui context, or a framebuffer of zero area.
    // Callers start width and height at 0, since the first return leaves them untouched.
    if (!MainWindowExists() || !ImGui::GetCurrentContext())
        return nullptr;
    GLFWwindow* window = GetMainWindow().window;
    width = height = 0;
    if (window)
        glfwGetFramebufferSize(window, &width, &height);
    return width > 0 && height > 0 ? window : nullptr;
}

// Fed from the game's own input seam, so scripted runs drive it too. ImGui
// decides here, from this mouse, whether it owns a press.
void BeginImGuiFrame(GLFWwindow* window, int width, int height)
{
    Backend& backend = CurrentBackend();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    DebugOverlayState& overlay = Overlay();
    const float last = overlay.frameMs[(overlay.frameNext + kFrameHistory - 1) % kFrameHistory];
    // The newest frame time drives ImGui's clock. Before any time is recorded, 1/60 s is used
    // instead, since ImGui needs a positive step.
    io.DeltaTime = last > 0.0f ? last / 1000.0f : 1.0f / 60.0f;
    double x = 0, y = 0;
    backend.GetCursorPos(window, &x, &y);
    io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    io.MouseDown[0] = backend.GetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    overlay.frameBegun = true;
}

// A begun frame that will not be drawn.
void DropImGuiFrame()
{
    DebugOverlayState& overlay = Overlay();
    if (overlay.frameBegun && ImGui::GetCurrentContext())
        ImGui::EndFrame();
    overlay.frameBegun = false;
}

} // namespace

bool DebugOverlayVisible() { return Overlay().visible; }
void SetColliderOutlines(bool on) { Overlay().outlineColliders = on; }
void SetDebugPanelsShown(bool on) { Overlay().panelsShown = on; }

void StartDebugOverlayFrame()
{
    // The frame begins after the poll, not when it is drawn: ImGui must see
    // a press with the cursor where it was pressed, or a press that came
    // with a move onto a panel would reach the game too.
    DropImGuiFrame();
    int width = 0, height = 0;
    // When the overlay is hidden or there is nothing to draw on, the mouse goes back to the game
    // and no frame begins.
    GLFWwindow* window = Overlay().visible ? OverlayWindow(width, height) : nullptr;
    if (!window) {
        SetMouseCaptured(false);
        return;
    }
    BeginImGuiFrame(window, width, height);
    // Hover padding, resize borders and a drag begun on a panel included.
    SetMouseCaptured(ImGui::GetIO().WantCaptureMouse);
}

void UpdateDebugOverlay()
{
    // The frame time is recorded every frame, shown or not, so the history is already current when
    // F3 shows the overlay.
    RecordFrameTime(CurrentBackend().GetTime());
    DebugOverlayState& overlay = Overlay();
    // Hiding the overlay takes effect at once: the frame begun after the poll is dropped just
    // below.
    if (GetKeyState(GLFW_KEY_F3) == KEY_PRESSED)
        overlay.visible = !overlay.visible;
    int width = 0, height = 0;
    GLFWwindow* window = overlay.visible ? OverlayWindow(width, height) : nullptr;
    if (!window) {
        DropImGuiFrame();
        return;
    }
    // Shown this frame: no poll since, so the mouse is read now.
    if (!overlay.frameBegun)
        BeginImGuiFrame(window, width, height);
    // ImGui::Render ends the frame itself. Clearing the flag first keeps DropImGuiFrame and the
    // destructor from ending it a second time.
    overlay.frameBegun = false;
    if (overlay.panelsShown) {
        FrameWindow();
        SceneWindow();
    }
    if (overlay.outlineColliders)
        OutlineColliders();
    ImGui::Render();
    // Draws onto the default framebuffer across its whole area, whatever framebuffer and viewport
    // the game's windows left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    NoteWindowDrawn();
}
