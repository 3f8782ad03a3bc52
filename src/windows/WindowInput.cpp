#include "windows/WindowInput.h"

#include <vector>

#include "base/FrameState.h"
#include "base/Log.h"
#include "physics/CursorEvents.h"
#include "platform/Input.h"
#include "physics/PhysicsState.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowButton.h"
#include "windows/GameWindowManager.h"
#include "windows/WindowsState.h"

namespace {

void Call(const GameWindowButton::Callback& callback, GameWindowButton& button)
{
    if (callback)
        callback(button);
}

bool IsLiveWindow(const GameWindow* window, const GameWindowManager& manager)
{
    for (const GameWindow* w : manager.windows)
        if (w == window)
            return true;
    return false;
}

bool IsLiveButton(const GameWindowButton* button, const GameWindowManager& manager)
{
    for (const GameWindow* w : manager.windows)
        for (const GameWindowButton& b : w->buttons)
            if (&b == button)
                return true;
    return false;
}

// A scene reload destroys every window with its buttons; whatever the state
// still points at is forgotten rather than touched.
void ForgetDestroyed(const GameWindowManager& manager)
{
    WindowsState& windows = Windows();
    if (windows.hoveredButton && !IsLiveButton(windows.hoveredButton, manager))
        windows.hoveredButton = nullptr;
    if (windows.pressedButton && !IsLiveButton(windows.pressedButton, manager))
        windows.pressedButton = nullptr;
    if (windows.draggedWindow && !IsLiveWindow(windows.draggedWindow, manager))
        windows.draggedWindow = nullptr;
}

// The first button under the cursor of the front-most open window that has one.
GameWindowButton* FindButtonUnderCursor(const GameWindowManager& manager)
{
    const glm::vec2 cursor = GetCursorPosition();
    // A copy: callbacks may reorder the windows.
    const std::vector<GameWindow*> snapshot = manager.windows;
    for (GameWindow* window : snapshot) {
        if (!window->isOpen)
            continue;
        for (GameWindowButton& button : window->buttons)
            if (button.ContainsPoint(cursor))
                return &button;
    }
    return nullptr;
}

} // namespace

CursorHit FindCursorHit(glm::vec2 cursor)
{
    CursorHit hit;
    GameWindowManager* manager = GameWindowManager::Instance();
    if (!manager)
        return hit;
    if (std::optional<WindowHit> found = manager->FindWindowAt(cursor, false)) {
        hit.window = found->window;
        hit.local = found->local;
        hit.world = glm::vec2(found->window->WindowToWorld(found->local));
    }
    return hit;
}

GameWindowButton* HoveredWindowButton() { return Windows().hoveredButton; }
GameWindowButton* PressedWindowButton() { return Windows().pressedButton; }
GameWindow* DraggedWindow() { return Windows().draggedWindow; }

void ResetWindowInput()
{
    WindowsState& windows = Windows();
    windows.hoveredButton = nullptr;
    windows.pressedButton = nullptr;
    windows.draggedWindow = nullptr;
    windows.dragOffset = glm::vec2(0.0f);
    // The window the last cursor pass found goes with the others.
    Physics().cursorHit.window = nullptr;
}

void UpdateWindowInput()
{
    GameWindowManager* manager = GameWindowManager::Instance();
    if (!manager)
        return;
    ForgetDestroyed(*manager);
    const int m = GetMouseButtonState();
    // The engine's, by reference: a callback below may reset them.
    WindowsState& windows = Windows();
    GameWindowButton*& hoveredButton = windows.hoveredButton;
    GameWindowButton*& pressedButton = windows.pressedButton;
    GameWindow*& draggedWindow = windows.draggedWindow;
    glm::vec2& dragOffset = windows.dragOffset;
    const bool& windowInputEnabled = windows.windowInputEnabled;

    // 1. The hovered button: still under the cursor, or left.
    if (hoveredButton) {
        if (hoveredButton->ContainsCursor()) {
            Log("WindowButton::OnOver()");
            Call(hoveredButton->OnOver, *hoveredButton);
        } else {
            GameWindowButton* left = hoveredButton;
            // A pressed button keeps its clicked picture until the release.
            if (left != pressedButton)
                left->state = BUTTON_NORMAL;
            Log("WindowButton::OnOverExit()");
            hoveredButton = nullptr;
            Call(left->OnOverExit, *left);
        }
    }

    // 2. The pressed button: held, or released over it or elsewhere.
    bool searchHover = true;
    if (pressedButton) {
        GameWindowButton* pressed = pressedButton;
        if (m == MOUSE_HELD) {
            Log("WindowButton::onHeld()");
            Call(pressed->onHeld, *pressed);
            searchHover = false;
        } else {
            if (pressed->ContainsCursor()) {
                Log("WindowButton::onReleaseOver()");
                Call(pressed->onReleaseOver, *pressed);
            } else {
                Log("WindowButton::onReleaseOut()");
                Call(pressed->onReleaseOut, *pressed);
            }
            pressed->state = BUTTON_NORMAL;
            pressedButton = nullptr;
        }
    }

    // 3. A newly hovered button.
    if (searchHover) {
        GameWindowButton* found = FindButtonUnderCursor(*manager);
        if (found && found != hoveredButton) {
            if (GameWindowButton* previous = hoveredButton) {
                previous->state = BUTTON_NORMAL;
                Log("WindowButton::OnOverExit()");
                Call(previous->OnOverExit, *previous);
            }
            hoveredButton = found;
            found->state = BUTTON_OVER;
            Log("WindowButton::OnOverEntry()");
            Call(found->OnOverEntry, *found);
        }
    }

    const glm::vec2 cursor = GetCursorPosition();
    // 4. A press: a button under the cursor, else the window under it.
    if (m == MOUSE_PRESSED && windowInputEnabled) {
        if (GameWindowButton* button = FindButtonUnderCursor(*manager)) {
            pressedButton = button;
            button->state = BUTTON_CLICKED;
            Log("WindowButton::OnClick()");
            Call(button->OnClick, *button);
        } else if (!Frame().paused) {
            if (std::optional<WindowHit> hit = manager->FindWindowAt(cursor, true)) {
                draggedWindow = hit->window;
                dragOffset = hit->window->position - cursor;
                manager->BringToFront(hit->window);
            }
        }
    }

    // 5. Dragging keeps the content rectangle inside the main window; the frame may stick out.
    if (m == MOUSE_HELD && windowInputEnabled && draggedWindow) {
        const glm::vec2 r = draggedWindow->relativeSize;
        const glm::vec2 wanted = cursor + dragOffset;
        draggedWindow->position = {glm::clamp(wanted.x, r.x - 1.0f, 1.0f - r.x),
                                   glm::clamp(wanted.y, r.y - 1.0f, 1.0f - r.y)};
    }

    // 6. The release ends the drag.
    if (m == MOUSE_RELEASED) {
        draggedWindow = nullptr;
        dragOffset = glm::vec2(0.0f);
    }
}
