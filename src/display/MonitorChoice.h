// Which monitor the game fills: the one named in the settings if there is
// one by that name, else the one the pointer is on at start, else the
// primary (the first of the list). Pure, so tests can script monitor lists;
// MainWindow feeds it GLFW's monitors and X's pointer.
#pragma once
#include <optional>
#include <string>
#include <vector>

struct MonitorRect {
    int x = 0, y = 0, w = 0, h = 0;
    // Half-open: a point on the edge two monitors share belongs to the one
    // right of it or below it, never to both.
    bool Holds(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

struct MonitorInfo {
    std::string name;
    MonitorRect bounds;   // its position on the X screen and its video mode's size
    MonitorRect workArea; // without panels and docks
};

struct MonitorChoice {
    int index = -1;            // into the list; -1 when the list is empty
    bool nameNotFound = false; // a name was asked for and no monitor has it
};

struct PointerPosition {
    int x = 0, y = 0;
};

MonitorChoice ChooseMonitor(const std::vector<MonitorInfo>& monitors, const std::string& wantedName,
                            std::optional<PointerPosition> pointer);
