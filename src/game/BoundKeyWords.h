// Words that name the keys the player has bound, for the hints and the
// how-to-play page: "{walk}" becomes the four walk keys ("WASD", "ESDF", or
// "Up/Left/Down/Right" when a key's name is longer than a letter), and
// "{walkUp}", "{recentre}", "{loadBattery}", "{fire}", "{pause}" and the
// others (base/KeyBindings' setting names) the key of that action. Any other
// text stays as it is.
#pragma once
#include <string>

#include "base/KeyBindings.h"

std::string BoundKeyWords(const std::string& text, const KeyBindings& bindings);
