// The monitor the game fills, chosen over scripted monitor lists: the one
// named in the settings, else the one under the pointer, else the primary.
#include <gtest/gtest.h>

#include "display/MonitorChoice.h"

namespace {

// Builds a monitor whose work area starts 32 pixels lower and is 32 pixels shorter than its
// bounds, so Monitor("DP-1", 0, 0, 1920, 1080) has the work area {0, 32, 1920, 1048}.
MonitorInfo Monitor(const char* name, int x, int y, int w, int h)
{
    // A panel of 32 pixels along the top: the work area is not the bounds.
    return MonitorInfo{name, {x, y, w, h}, {x, y + 32, w, h - 32}};
}

TEST(MonitorChoiceTest, TheNamedMonitorElseThePointersElseThePrimary)
{
    // The left monitor covers x 0 to 1919 and the right one covers x 1920 to 4479. The left one is
    // only 1080 high, so the point (100, 1200) lies on neither monitor.
    const std::vector<MonitorInfo> sideBySide = {Monitor("DP-1", 0, 0, 1920, 1080),
                                                 Monitor("HDMI-1", 1920, 0, 2560, 1440)};
    // The lower monitor is listed first, so index 0 is eDP-1 at y 1080 to 2279 and index 1 is DP-2
    // at y 0 to 1079.
    const std::vector<MonitorInfo> stacked = {Monitor("eDP-1", 0, 1080, 1920, 1200),
                                              Monitor("DP-2", 0, 0, 1920, 1080)};
    // The primary right of and below a monitor at a negative origin.
    const std::vector<MonitorInfo> negative = {Monitor("DP-1", 0, 0, 1280, 1024),
                                               Monitor("DP-3", -1920, -56, 1920, 1080)};
    // The cases expect index 0 whenever neither a name nor the pointer picks a monitor, so the
    // first entry stands as the primary. They expect -1 when the list is empty. nameNotFound is
    // set for a non-empty name that matched nothing, even with no monitors.
    struct Case {
        const char* what;
        std::vector<MonitorInfo> monitors;
        std::string wanted;
        std::optional<PointerPosition> pointer;
        int index;
        bool nameNotFound;
    };
    // The cases treat bounds as half-open, so a monitor holds x in [x, x + w). The column 1920
    // falls on the right monitor and 1919 on the left. For DP-3 at (-1920, -56), the point (-1,
    // -56) is its top-right pixel and (-1, -57) is on no monitor.
    const Case cases[] = {
        {"pointer on the left monitor", sideBySide, "", PointerPosition{100, 500}, 0, false},
        {"pointer on the right monitor", sideBySide, "", PointerPosition{3000, 1300}, 1, false},
        {"pointer on the shared edge goes right", sideBySide, "", PointerPosition{1920, 10}, 1, false},
        {"pointer on the last column of the left one", sideBySide, "", PointerPosition{1919, 10}, 0, false},
        {"pointer below the short monitor: no monitor there", sideBySide, "", PointerPosition{100, 1200}, 0, false},
        {"no pointer: the primary", sideBySide, "", std::nullopt, 0, false},
        {"stacked, pointer on the upper one", stacked, "", PointerPosition{50, 1079}, 1, false},
        {"stacked, pointer on the shared edge goes down", stacked, "", PointerPosition{50, 1080}, 0, false},
        {"negative origin, pointer on it", negative, "", PointerPosition{-1, -56}, 1, false},
        {"negative origin, pointer just above it", negative, "", PointerPosition{-1, -57}, 0, false},
        {"named monitor wins over the pointer", sideBySide, "DP-1", PointerPosition{3000, 10}, 0, false},
        {"named monitor at a negative origin", negative, "DP-3", PointerPosition{10, 10}, 1, false},
        {"unknown name: the pointer's, and said", sideBySide, "VGA-1", PointerPosition{3000, 10}, 1, true},
        {"names match whole and exactly", sideBySide, "hdmi-1", std::nullopt, 0, true},
        {"no monitors", {}, "", PointerPosition{0, 0}, -1, false},
        {"no monitors and a name", {}, "DP-1", std::nullopt, -1, true},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case's text, because all cases share one test.
        SCOPED_TRACE(c.what);
        const MonitorChoice choice = ChooseMonitor(c.monitors, c.wanted, c.pointer);
        EXPECT_EQ(choice.index, c.index);
        EXPECT_EQ(choice.nameNotFound, c.nameNotFound);
    }
}

} // namespace
