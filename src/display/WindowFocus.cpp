/*
 * Keeps the main window's focus and turns each focus loss that outlasts a grace period into one
 * pause request, reached through the main window with the backend's clock.
 */
#include "display/WindowFocus.h"

#include "platform/Backend.h"
#include "display/MainWindow.h"

namespace {
// Longer than the hide, capture and show of a refocus takes.
constexpr double kGainGrace = 1.0;
} // namespace

void WindowFocus::Note(bool nowFocused, double now)
{
    focused = nowFocused;
    if (nowFocused) {
        gainedAt = now;
        // A gain cancels any untaken loss, so a quick hide-and-show never pauses.
        lossPending = false;
    } else {
        lossPending = true;
    }
}

bool WindowFocus::TakePausingLoss(double now)
{
    // Gained at 10.0 and lost at 10.2: at 10.5 nothing, at 11.0 the loss is taken.
    if (!lossPending || focused || now < gainedAt + kGainGrace)
        return false;
    lossPending = false;
    // The loss is used up even when pausing is off.
    return pauseOnLoss;
}

void NoteWindowFocus(bool focused)
{
    if (MainWindowExists())
        GetMainWindow().focus.Note(focused, CurrentBackend().GetTime());
}

void SetPauseOnFocusLoss(bool value)
{
    if (MainWindowExists())
        GetMainWindow().focus.pauseOnLoss = value;
}

bool TakeFocusLossPause()
{
    return MainWindowExists() && GetMainWindow().focus.TakePausingLoss(CurrentBackend().GetTime());
}
