// The intro's state that outlives a call: where its text steps get their
// font. Owned by the engine (app/Engine), reached as IntroLayer(); each test
// gets a fresh one.
#pragma once
#include <string>

struct Font;

using IntroFontLoader = Font* (*)(const std::string& fileName);

struct IntroState {
    // Null: GetFont. A test installs another so that the script's logic runs
    // without processing a font atlas.
    IntroFontLoader fontLoader = nullptr;
};

// The current engine's intro state.
IntroState& IntroLayer();
