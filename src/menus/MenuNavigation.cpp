/*
 * Drives the menus without a mouse. Each frame the first open window is checked against the menu
 * list, and the active clickable buttons visible in it are gathered in reading order. The arrow
 * keys then move a highlight index over those buttons, or they nudge a slider when the highlight
 * is on one. The highlight lives in MenuState as a window name plus an index, and it is dropped
 * whenever another window comes to the front. Enter or Space presses the highlighted button
 * through the same Press a mouse click uses.
 */
#include "menus/MenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <GLFW/glfw3.h>

#include "ecs/EntitySearch.h"
#include "menus/ControlsCapture.h"
#include "menus/MenuActions.h"
#include "menus/MenuState.h"
#include "menus/SliderComponent.h"
#include "physics/ButtonComponent.h"
#include "platform/Input.h"
#include "windows/GameWindow.h"
#include "windows/GameWindowManager.h"

namespace {

// The windows whose buttons the keys may press.
const char* const kMenuWindows[] = {kMainMenuWindow,        kPauseMenuWindow,  kOptionMenuWindow,
                                    kCreditsMenuWindow,     kQuitConfirmMenuWindow, kWinScreenWindow,
                                    kLoseScreenWindow,      kControlsMenuWindow};

bool Pressed(int key) { return GetKeyState(key) == KEY_PRESSED; }

// The front window, when it is a menu.
GameWindow* FrontMenu()
{
    // Only the first open window in the manager's list decides: if it is not a menu, nullptr comes
    // back even when a menu is open behind it.
    for (GameWindow* window : GameWindowManager::Get().windows) {
        if (!window->isOpen)
            continue;
        for (const char* name : kMenuWindows)
            if (window->name == name)
                return window;
        return nullptr;
    }
    return nullptr;
}

// The active buttons the window shows, top row first, each row left to right.
std::vector<ButtonComponent*> ButtonsIn(const GameWindow& window)
{
    struct Placed {
        ButtonComponent* button;
        glm::vec3 at;
    };
    std::vector<Placed> placed;
    for (Entity* entity : FindAllEntitiesWith<ButtonComponent>()) {
        ButtonComponent* button = GetComponent<ButtonComponent>(entity);
        // Buttons without an onClick are skipped, so a button must have an action, even an empty
        // one, to be reachable by keys.
        if (!entity->IsActive() || !button->active || !button->onClick)
            continue;
        const glm::vec3 at = entity->transform.WorldPosition();
        const glm::vec4 c = window.WorldToWindow(at);
        // Only buttons whose window coordinates fall within -1..1 on both axes are kept, which
        // leaves out buttons belonging to other windows.
        if (std::abs(c.x) <= 1.0f && std::abs(c.y) <= 1.0f)
            placed.push_back({button, at});
    }
    // Buttons whose y positions differ by at most 0.25 world units count as one row and are
    // ordered by x; otherwise the higher y comes first. For example, y 1.0 and 0.9 share a row,
    // while y 1.0 and 0.7 form two rows.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (std::abs(a.at.y - b.at.y) > 0.25f)
            return a.at.y > b.at.y;
        return a.at.x < b.at.x;
    });
    std::vector<ButtonComponent*> out;
    for (const Placed& p : placed)
        out.push_back(p.button);
    return out;
}

void Unhighlight(const std::vector<ButtonComponent*>& buttons)
{
    for (ButtonComponent* button : buttons)
        button->SetHighlighted(false);
}

} // namespace

void NavigateMenus()
{
    std::string& highlightedWindow = Menus().highlightedWindow;
    int& highlighted = Menus().highlighted;
    GameWindow* menu = FrontMenu();
    if (!menu) {
        highlightedWindow.clear();
        highlighted = -1;
        return;
    }
    std::vector<ButtonComponent*> buttons = ButtonsIn(*menu);
    // The index only means something for the window it was taken in, so a different front menu
    // starts with no highlight.
    if (menu->name != highlightedWindow) {
        highlightedWindow = menu->name;
        highlighted = -1;
    }
    if (buttons.empty())
        return;
    const int count = static_cast<int>(buttons.size());
    // Left and Right move a highlighted slider's knob instead of the highlight.
    SliderComponent* slider = highlighted >= 0 && highlighted < count
                                  ? GetComponent<SliderComponent>(buttons[highlighted]->entity)
                                  : nullptr;
    int step = 0;
    if (slider && Pressed(GLFW_KEY_RIGHT))
        slider->Nudge(1);
    else if (slider && Pressed(GLFW_KEY_LEFT))
        slider->Nudge(-1);
    else if (Pressed(GLFW_KEY_DOWN) || Pressed(GLFW_KEY_RIGHT))
        step = 1;
    else if (Pressed(GLFW_KEY_UP) || Pressed(GLFW_KEY_LEFT))
        step = -1;
    // From no highlight, Down or Right picks the first button and Up or Left picks the last.
    // Otherwise the index wraps: with 4 buttons, 3 + 1 + 4 = 8 and 8 % 4 = 0, while 0 - 1 + 4 = 3.
    if (step != 0)
        highlighted = highlighted < 0 ? (step > 0 ? 0 : count - 1) : (highlighted + step + count) % count;
    // Buttons can drop out between frames, so a kept index past the end is clamped to the last
    // button.
    if (highlighted >= count)
        highlighted = count - 1;
    // Until an arrow key is pressed there is no highlight, so Enter and Space do nothing yet.
    if (highlighted < 0)
        return;
    for (int i = 0; i < count; ++i)
        buttons[i]->SetHighlighted(i == highlighted);
    if (Pressed(GLFW_KEY_ENTER) || Pressed(GLFW_KEY_SPACE)) {
        ButtonComponent* chosen = buttons[highlighted];
        // The tints are cleared before the action runs; if this menu is still in front next frame,
        // the loop above re-applies the highlight.
        Unhighlight(buttons);
        chosen->Press();
    }
}
