// Start-up's scene load, right after the intro screen.
#pragma once

struct ParsedSceneFile;

// Reads and builds the scene file (or builds `parsed`, the file read and
// parsed before), then logs "Done Loading. Waiting on intro thread". A file
// that cannot be read, parsed or built gets one error line instead (the game
// cannot start without it), and false.
bool LoadScene(const ParsedSceneFile* parsed = nullptr);
