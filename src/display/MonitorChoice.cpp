/*
 * Picks one monitor out of the list: the first whose name equals the wanted name, else the first
 * whose bounds hold the pointer, else monitor 0. A wanted name that matches none is flagged, while
 * the pointer or monitor 0 still decides.
 */
#include "display/MonitorChoice.h"

MonitorChoice ChooseMonitor(const std::vector<MonitorInfo>& monitors, const std::string& wantedName,
                            std::optional<PointerPosition> pointer)
{
    MonitorChoice choice;
    // With no monitors the index stays as MonitorChoice starts it; the caller checks for a
    // negative index.
    if (monitors.empty()) {
        choice.nameNotFound = !wantedName.empty();
        return choice;
    }
    const int count = static_cast<int>(monitors.size());
    if (!wantedName.empty()) {
        for (int i = 0; i < count; ++i)
            if (monitors[i].name == wantedName) {
                choice.index = i;
                return choice;
            }
        // No return here: the pointer, then monitor 0, still pick a monitor.
        choice.nameNotFound = true;
    }
    if (pointer)
        for (int i = 0; i < count; ++i)
            if (monitors[i].bounds.Holds(pointer->x, pointer->y)) {
                choice.index = i;
                return choice;
            }
    choice.index = 0;
    return choice;
}
