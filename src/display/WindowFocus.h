// The main window's keyboard focus as the window library reports it, and
// whether losing it should pause the game. Owned by the main window.
//
// A refocus re-captures the desktop by hiding and showing the window, which
// loses and regains focus straight away; so a loss soon after a gain only
// counts once that grace has passed without the focus coming back.
#pragma once

class WindowFocus {
public:
    // A focus event, at `now` on the backend's clock.
    void Note(bool focused, double now);
    // Until an event says otherwise the window counts as focused: a window
    // that never hears of focus (hidden, or without a desktop) is not paused.
    bool Focused() const { return focused; }
    // True once for each loss that should pause the game: pausing is on and
    // the window is still unfocused past the grace after its last gain.
    bool TakePausingLoss(double now);

    bool pauseOnLoss = true;

private:
    bool focused = true;
    bool lossPending = false;
    double gainedAt = -1e30;
};

// The main window's focus, through the backend's clock; the focus callback
// calls this first. Nothing without a main window.
void NoteWindowFocus(bool focused);
// The "pauseOnFocusLoss" setting.
void SetPauseOnFocusLoss(bool value);
// Once per focus loss that should pause the game now (see TakePausingLoss).
bool TakeFocusLossPause();
