// Start-up's scene load, right after the intro screen.
#pragma once

// Reads and builds the scene file, then logs "Done Loading. Waiting on intro
// thread". A file that cannot be read, parsed or built gets one error line
// instead (the game cannot start without it), and false.
bool LoadScene();
