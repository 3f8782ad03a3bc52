// The screenshot portal, against tests/display/mock_portal.py on a private
// session bus that each test starts and ends.
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "display/DesktopSource.h"
#include "display/ScreenshotPortal.h"
#include "support/GlContext.h"
#include "support/LogCapture.h"
#include "support/PortalBus.h"
#include "support/TempFiles.h"

#include <GLFW/glfw3.h>
// X11 last: its macros (None, Bool, Status) collide with the test framework's names.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

namespace {

// Returns seams whose environment lookup reads only the given map and answers nullptr for an
// unknown name, as getenv does. The map sits behind a shared_ptr, so the returned c_str() pointers
// stay valid for as long as any copy of the lambda lives. That lifetime outlasts this function and
// the copies of the seams.
DesktopSourceSeams Session(std::map<std::string, std::string> vars, std::chrono::milliseconds timeout)
{
    DesktopSourceSeams seams;
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(vars));
    seams.env = [shared](const char* name) -> const char* {
        auto it = shared->find(name);
        return it == shared->end() ? nullptr : it->second.c_str();
    };
    seams.portalTimeout = timeout;
    return seams;
}

// Pictures the mock wrote and nobody deleted.
int LeftPictures(const std::string& folder)
{
    int count = 0;
    // Counts only the .png entries at the top level of the folder, so the mock's calls.txt never
    // counts.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().extension() == ".png";
    return count;
}

// Joins every captured message with a trailing newline. The result serves as failure context and,
// in the Wayland test, is compared whole.
std::string Lines(const LogCapture& capture)
{
    std::string all;
    for (const LoggedLine& line : capture.Lines())
        all += line.message + "\n";
    return all;
}

// Checks a bottom-up RGBA crop (x, y, w, h) of the mock's picture.
void ExpectMockCrop(const std::vector<uint8_t>& pixels, int x, int y, int w, int h)
{
    // On a size mismatch this returns from the helper only, and the calling test goes on.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w) * h * 4);
    int wrong = 0;
    for (int row = 0; row < h; ++row) {
        for (int i = 0; i < w; ++i) {
            unsigned char rgb[3];
            // Row 0 of the pixels is the bottom of the crop. With y = 20 and h = 80, row 0 reads
            // the mock's row 99 and row 79 reads row 20.
            PortalBus::PicturePixel(x + i, y + h - 1 - row, rgb);
            const uint8_t* p = &pixels[(static_cast<size_t>(row) * w + i) * 4];
            wrong += p[0] != rgb[0] || p[1] != rgb[1] || p[2] != rgb[2] || p[3] != 1;
        }
    }
    // Mismatches are counted rather than each being reported, so a wrong crop gives one failure
    // line.
    EXPECT_EQ(wrong, 0) << "pixels differ from the mock's picture";
}

} // namespace

TEST(ScreenshotPortal, OnWaylandThePortalsPictureIsCroppedToTheGamesArea)
{
    // A non-empty bus.error means the mock portal or its bus did not come up, and the test stops
    // there.
    PortalBus bus("picture", 200, 150);
    ASSERT_TRUE(bus.error.empty()) << bus.error;
    LogCapture capture;
    // The crop (30, 20, 100, 80) ends at x 130 and y 100, inside the 200 × 150 picture.
    // WAYLAND_DISPLAY sends the read to the portal.
    DesktopRead read = ReadDesktop(DesktopChoice::Capture, 30, 20, 100, 80,
                                   Session({{"WAYLAND_DISPLAY", "wayland-0"},
                                            {"DBUS_SESSION_BUS_ADDRESS", bus.Address()}},
                                           std::chrono::seconds(10)));
    EXPECT_EQ(read.source, DesktopSource::Portal) << Lines(capture);
    EXPECT_EQ(Lines(capture), "Desktop picture from the screenshot portal\n");
    ExpectMockCrop(read.pixels, 30, 20, 100, 80);
    EXPECT_EQ(LeftPictures(bus.Folder()), 0) << "the portal's file must be deleted";
    // It asked once, without the dialog, with a token of its own.
    std::ifstream calls(bus.Folder() + "/calls.txt");
    std::string token, interactive, more;
    // calls.txt holds a token and an interactive flag for each call. rfind(prefix, 0) == 0 checks
    // that the token starts with the prefix.
    calls >> token >> interactive;
    EXPECT_EQ(token.rfind("gloomcatcher", 0), 0u) << token;
    EXPECT_EQ(interactive, "False");
    // A third word can be read only if a second call was recorded.
    EXPECT_FALSE(calls >> more) << "asked more than once";
}

TEST(ScreenshotPortal, EveryAnswerButAPictureFallsThroughToTheDrawnDesktopSayingWhy)
{
    struct Case {
        const char* mode;
        int pictureWidth, pictureHeight;
        std::chrono::milliseconds timeout;
        const char* why;
        int level; // a portal that says no is no fault; a picture we cannot use is
    };
    // Every mode but "silent" gets 10 s. "silent" gets 300 ms, so the test ends quickly and the
    // expected message names that figure.
    const auto wait = std::chrono::seconds(10);
    // The "picture" case gives a 64 × 48 picture, smaller than the 100 × 80 area, so even a real
    // answer falls through.
    const Case cases[] = {
        {"cancelled", 64, 48, wait, "the screenshot portal gave no picture: it answered cancelled", LOG_LEVEL_LOG},
        {"other", 64, 48, wait, "the screenshot portal gave no picture: it answered 2", LOG_LEVEL_LOG},
        {"silent", 64, 48, std::chrono::milliseconds(300),
         "the screenshot portal gave no picture: it did not answer within 300 ms", LOG_LEVEL_LOG},
        {"none", 64, 48, wait, "the screenshot portal gave no picture: there is none on the session bus",
         LOG_LEVEL_LOG},
        {"picture", 64, 48, wait, "the screenshot portal's picture (64 x 48) does not hold the game's area",
         LOG_LEVEL_WARNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PortalBus bus(c.mode, c.pictureWidth, c.pictureHeight);
        ASSERT_TRUE(bus.error.empty()) << bus.error;
        LogCapture capture;
        // Here only XDG_SESSION_TYPE marks the session as Wayland, and the portal is still asked.
        DesktopRead read = ReadDesktop(DesktopChoice::Capture, 0, 0, 100, 80,
                                       Session({{"XDG_SESSION_TYPE", "wayland"},
                                                {"DBUS_SESSION_BUS_ADDRESS", bus.Address()}},
                                               c.timeout));
        EXPECT_EQ(read.source, DesktopSource::Drawn);
        // Expects exactly two lines: the reason, then the line naming the drawn desktop.
        ASSERT_EQ(capture.Lines().size(), 2u) << Lines(capture);
        EXPECT_EQ(capture.Lines()[0].level, c.level);
        // Matches the reason as a substring, so the message may carry more text around it.
        EXPECT_NE(capture.Lines()[0].message.find(c.why), std::string::npos) << capture.Lines()[0].message;
        EXPECT_EQ(capture.Lines()[1].message, "Desktop picture from the drawn desktop");
        // Even a picture too small to use leaves no file behind.
        EXPECT_EQ(LeftPictures(bus.Folder()), 0);
    }
}

TEST(ScreenshotPortal, WithoutASessionBusItSaysSo)
{
    LogCapture capture;
    // No DBUS_SESSION_BUS_ADDRESS is given, so the reason must be the missing session bus.
    DesktopRead read =
        ReadDesktop(DesktopChoice::Capture, 0, 0, 40, 30, Session({{"WAYLAND_DISPLAY", "w"}}, std::chrono::seconds(1)));
    EXPECT_EQ(read.source, DesktopSource::Drawn);
    EXPECT_TRUE(capture.Contains("the screenshot portal gave no picture: there is no session bus")) << Lines(capture);
}

TEST(ScreenshotPortal, OnlyALocalPngFileOfThePlayersOwnIsReadAndDeleted)
{
    // The sub folder exists so that "sub/../dotted.png" names a real path.
    const std::string folder = TempPath("portal-files");
    std::filesystem::create_directories(folder + "/sub");
    // A real PNG to point at: the drawn desktop's taskbar.
    auto png = [&](const std::string& name) {
        // Overwriting lets the test rerun over an existing folder. The copied taskbar is 128
        // pixels wide, which the read cases check.
        std::filesystem::copy_file("Assets/Desktop_Taskbar.png", folder + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
        return folder + "/" + name;
    };
    struct Case {
        const char* name;
        std::string uri;
        std::string file; // what must still exist afterwards, or be gone
        bool read;
        bool fileStays;
    };
    const std::string good = png("good.png");
    const std::string linked = png("target.png");
    // The old link is removed first, because create_symlink fails if the name already exists.
    std::filesystem::remove(folder + "/link.png");
    std::filesystem::create_symlink(linked, folder + "/link.png");
    const std::string dotted = png("dotted.png");
    const std::string text = png("shot.txt");
    // A folder named like a PNG, so the name alone cannot pass it.
    std::filesystem::create_directories(folder + "/dir.png");
    const std::string broken = folder + "/broken.png";
    std::ofstream(broken) << "not a picture";
    // Files that are refused stay, except one that passes every path check but holds no picture:
    // it is deleted anyway.
    const Case cases[] = {
        {"a local PNG", "file://" + good, good, true, false},
        {"localhost", "file://localhost" + png("host.png"), folder + "/host.png", true, false},
        {"another host", "file://elsewhere" + png("far.png"), folder + "/far.png", false, true},
        {"not a file URI", "http://example.com/x.png", "", false, true},
        {"a bare path", good, "", false, true},
        {"a link", "file://" + folder + "/link.png", linked, false, true},
        {"dot-dot parts", "file://" + folder + "/sub/../dotted.png", dotted, false, true},
        {"not named .png", "file://" + text, text, false, true},
        {"a folder", "file://" + folder + "/dir.png", folder + "/dir.png", false, true},
        {"missing", "file://" + folder + "/missing.png", "", false, true},
        {"not a picture inside", "file://" + broken, broken, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PngPicture picture;
        std::string why;
        EXPECT_EQ(ReadPortalFile(c.uri, picture, why), c.read) << why;
        if (c.read) {
            EXPECT_EQ(picture.width, 128);
        } else {
            EXPECT_FALSE(why.empty());
        }
        if (!c.file.empty())
            EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(c.file)), c.fileStays) << c.file;
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/link.png")) << "the link itself stays too";
}

namespace {

// Paints the X root window through GLFW's own X display, so ReadDesktop sees the colour on the
// same server.
class BlackRootTest : public GlTest {
protected:
    void PaintRoot(unsigned long colour)
    {
        Display* display = glfwGetX11Display();
        Window root = DefaultRootWindow(display);
        GC gc = XCreateGC(display, root, 0, nullptr);
        XSetForeground(display, gc, colour);
        // Fills only the test window's size from the origin, which is the area the reads below
        // take.
        XFillRectangle(display, root, gc, 0, 0, kTestWindowWidth, kTestWindowHeight);
        XFreeGC(display, gc);
        // XSync makes the server apply the fill before ReadDesktop reads the root.
        XSync(display, False);
    }
    void TearDown() override
    {
        // Leaves a non-black root behind whenever an X display is open.
        if (glfwGetX11Display())
            PaintRoot(0x336699);
    }
};

} // namespace

TEST_F(BlackRootTest, ABlackX11RootFallsThroughToThePortal)
{
    PaintRoot(0x000000);
    // The picture is 10 pixels larger than the test window in each direction, so the inset crop
    // fits.
    PortalBus bus("picture", kTestWindowWidth + 10, kTestWindowHeight + 10);
    ASSERT_TRUE(bus.error.empty()) << bus.error;
    LogCapture capture;
    DesktopRead read = ReadDesktop(DesktopChoice::Capture, 5, 5, kTestWindowWidth - 10, kTestWindowHeight - 10,
                                   Session({{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}}, std::chrono::seconds(10)));
    EXPECT_EQ(read.source, DesktopSource::Portal) << Lines(capture);
    ASSERT_EQ(capture.Lines().size(), 2u) << Lines(capture);
    EXPECT_EQ(capture.Lines()[0].message, "the X11 root window is black (a compositor keeps the desktop from it)");
    ExpectMockCrop(read.pixels, 5, 5, kTestWindowWidth - 10, kTestWindowHeight - 10);

    // A root with a picture on it is read as it is.
    PaintRoot(0x203040);
    // With no bus address the portal cannot answer, so a picture here can only come from the root.
    // Its first pixel must be the painted 0x203040.
    read = ReadDesktop(DesktopChoice::Capture, 0, 0, 16, 16, Session({}, std::chrono::seconds(1)));
    EXPECT_EQ(read.source, DesktopSource::X11Root);
    EXPECT_EQ((std::vector<int>{read.pixels[0], read.pixels[1], read.pixels[2]}), (std::vector<int>{0x20, 0x30, 0x40}));
}
