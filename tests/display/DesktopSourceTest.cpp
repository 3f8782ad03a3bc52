/*
 * Checks how the desktop picture's source is chosen: the order of sources tried for each session
 * environment and player choice, how the session bus address is found, and what ReadDesktop
 * returns and logs. Each test builds DesktopSourceSeams whose environment lookup reads a fixed
 * map, and a seam's drawnFolder can point the drawn desktop at another folder.
 */
#include <map>

#include <gtest/gtest.h>

#include "display/DesktopSource.h"
#include "support/LogCapture.h"

namespace {

// Seams whose environment is exactly `vars`.
DesktopSourceSeams WithEnvironment(std::map<std::string, std::string> vars)
{
    DesktopSourceSeams seams;
    // The map is held by a shared pointer so every copy of the lookup keeps it, and the c_str
    // pointers it hands out, alive after this function returns.
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
    seams.env = [shared](const char* name) -> const char* {
        auto it = shared->find(name);
        // Absent names give nullptr, as getenv does, while a variable set to "" gives an empty
        // string; the empty-Wayland-display case depends on that difference.
        return it == shared->end() ? nullptr : it->second.c_str();
    };
    return seams;
}

// Joins the names with ", " so that a wrong order shows readable source names in the failure.
std::string Names(const std::vector<DesktopSource>& order)
{
    std::string names;
    for (DesktopSource source : order)
        names += std::string(names.empty() ? "" : ", ") + DesktopSourceName(source);
    return names;
}

} // namespace

TEST(DesktopSources, TheSessionAndTheChoiceDecideWhichSourcesAreTriedInWhatOrder)
{
    using S = DesktopSource;
    struct Case {
        const char* name;
        DesktopChoice choice;
        std::map<std::string, std::string> env;
        std::vector<DesktopSource> order;
    };
    // Capture on X11, or with nothing known, tries the root window, then the portal, then the
    // drawn desktop. A non-empty WAYLAND_DISPLAY or a wayland session type drops the root, even
    // with DISPLAY set. Gamescope, or choosing Drawn, leaves only the drawn desktop.
    const Case cases[] = {
        {"X11 session", DesktopChoice::Capture, {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}},
         {S::X11Root, S::Portal, S::Drawn}},
        {"nothing said about the session", DesktopChoice::Capture, {}, {S::X11Root, S::Portal, S::Drawn}},
        {"Wayland by its display", DesktopChoice::Capture, {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
         {S::Portal, S::Drawn}},
        {"Wayland by the session type", DesktopChoice::Capture, {{"XDG_SESSION_TYPE", "wayland"}},
         {S::Portal, S::Drawn}},
        {"an empty Wayland display is no Wayland", DesktopChoice::Capture, {{"WAYLAND_DISPLAY", ""}},
         {S::X11Root, S::Portal, S::Drawn}},
        {"gamescope", DesktopChoice::Capture,
         {{"GAMESCOPE_WAYLAND_DISPLAY", "gamescope-0"}, {"WAYLAND_DISPLAY", "gamescope-0"}}, {S::Drawn}},
        {"drawn chosen on X11", DesktopChoice::Drawn, {{"XDG_SESSION_TYPE", "x11"}}, {S::Drawn}},
        {"drawn chosen on Wayland", DesktopChoice::Drawn, {{"WAYLAND_DISPLAY", "wayland-0"}}, {S::Drawn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(DesktopSourceOrder(c.choice, WithEnvironment(c.env))), Names(c.order));
    }
}

TEST(DesktopSources, TheSessionBusComesFromItsVariableOrTheRuntimeFolder)
{
    EXPECT_EQ(SessionBusAddress(WithEnvironment({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/x"}})), "unix:path=/x");
    EXPECT_EQ(SessionBusAddress(WithEnvironment({})), "");
    // A runtime folder without a bus socket in it gives no bus.
    EXPECT_EQ(SessionBusAddress(WithEnvironment({{"XDG_RUNTIME_DIR", "/nonexistent-gloom"}})), "");
    EXPECT_EQ(SessionBusAddress(WithEnvironment({{"XDG_RUNTIME_DIR", "relative"}})), "");
}

TEST(DesktopSources, TheDrawnDesktopIsUsedWhenChosenAndNamedInOneLine)
{
    LogCapture capture;
    // The arguments are the choice, a position, then width and height; the picture is 200 x 120 x
    // 4 bytes, one RGBA group for each pixel.
    DesktopRead read = ReadDesktop(DesktopChoice::Drawn, 0, 0, 200, 120, WithEnvironment({}));
    EXPECT_EQ(read.source, DesktopSource::Drawn);
    EXPECT_EQ(read.pixels.size(), 200u * 120 * 4);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].message, "Desktop picture from the drawn desktop");
}

TEST(DesktopSources, BrokenDrawnPicturesGiveThePlaceholderWithOneLineWhy)
{
    // Under gamescope the drawn desktop is the only source, so its failure leads straight to the
    // placeholder.
    DesktopSourceSeams seams = WithEnvironment({{"GAMESCOPE_WAYLAND_DISPLAY", "gamescope-0"}});
    // The folder is joined to the file name as written, as the logged
    // /nonexistent-gloom/Desktop_Wallpaper.png shows, so the trailing slash is needed.
    seams.drawnFolder = "/nonexistent-gloom/";
    LogCapture capture;
    DesktopRead read = ReadDesktop(DesktopChoice::Capture, 0, 0, 64, 64, seams);
    EXPECT_EQ(read.source, DesktopSource::Placeholder);
    EXPECT_EQ(read.pixels.size(), 64u * 64 * 4);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].level, LOG_LEVEL_WARNING);
    EXPECT_NE(capture.Lines()[0].message.find("/nonexistent-gloom/Desktop_Wallpaper.png"), std::string::npos)
        << capture.Lines()[0].message;
    EXPECT_EQ(capture.Lines()[1].message, "Desktop picture from the plain placeholder");
}
