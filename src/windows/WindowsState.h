// The windows layer's state that outlives a frame: the mouse on the game
// windows, the EMP wave, the cracked window and the running actions. Owned by
// the engine (app/Engine), reached as Windows(); each test gets a fresh one.
//
// Its pointers never outlive what they point at: a window, button or effect
// that goes leaves them (the window manager's DestroyAllGameWindows on every
// reload, the destructors of the effect and the component).
#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "windows/Action.h"
#include "windows/EmpWave.h"

class GameWindow;
class GameWindowButton;
class WarpPost;
class WindowComponent;

struct WindowsState {
    // The mouse on the windows (windows/WindowInput.h): null when nothing is
    // hovered, pressed or dragged.
    GameWindowButton* hoveredButton = nullptr;
    GameWindowButton* pressedButton = nullptr;
    GameWindow* draggedWindow = nullptr;
    glm::vec2 dragOffset{0.0f};
    // Cleared while an inventory battery is being dragged: no window press,
    // button press or drag is handled then; hovering and a press already
    // made go on.
    bool windowInputEnabled = true;

    // The EMP wave (windows/EmpWave.h): the warp it drives, cleared when that
    // effect is destroyed; 0.173 at rest, a running wave rises by a third of
    // a second's worth a second.
    WarpPost* EmpWave = nullptr;
    float EmpWaveProgress = kEmpWaveRestProgress;
    bool EmpWaveRunning = false;

    // The cracked window whose crack effect is on the main window.
    WindowComponent* crackedWindowComponent = nullptr;

    // The actions in creation order (windows/Action.h).
    std::vector<std::unique_ptr<Action>> actions;
};

// The current engine's windows state.
WindowsState& Windows();
// The same, or null when no engine is current: for destructors, which may
// run when their engine has gone.
WindowsState* WindowsIfAny();
