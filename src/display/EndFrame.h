// The end of a drawn frame, shared by the frame loop and the intro screen's
// own frames: event polling, the buffer swap, the wait for the next frame's
// time (FramePacer.h), and F2 asks the main window to close.
#pragma once

void EndFrame();
// Sets the main window's should-close flag; the loop ends at its next frame.
void QuitApplication();
