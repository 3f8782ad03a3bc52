// When key events really happened: the X server's times put on the window
// library's clock (the least distance seen between the two clocks, across the
// server clock's 49-day wrap), events matched to the library's deliveries in
// order, a repeat's notes dropped; and, against the real X server, a tap that
// begins and ends between two pollings lasts as long as it did.
#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Backend.h"
#include "display/MainWindow.h"
#include "platform/X11KeyTimes.h"
#include "platform/Input.h"
#include "support/GlContext.h"

#include <GLFW/glfw3.h>
// X11 last: its macros (None, Bool, Status) collide with the test framework's names.
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>

namespace {

TEST(X11KeyTimes, ServerTimesLandOnTheLibrarysClock)
{
    X11KeyTimes times(nullptr, 0);
    // Seen 0.03 s late first, then 0.01 s late: the clocks are 5 s apart, and
    // the better sample places the earlier event too.
    times.Note(38, true, 5000, 10.03);
    times.Note(38, false, 5080, 10.09);
    EXPECT_NEAR(*times.TimeOf(38, true), 10.01, 1e-9);
    EXPECT_NEAR(*times.TimeOf(38, false), 10.09, 1e-9);
    times.Note(40, true, 6000, 11.00);
    EXPECT_NEAR(*times.TimeOf(40, true), 11.00, 1e-9);
    EXPECT_FALSE(times.TimeOf(40, false).has_value()) << "nothing noted";

    // Across the wrap of the server's 32-bit millisecond clock.
    X11KeyTimes wrapping(nullptr, 0);
    wrapping.Note(38, true, 0xFFFFFF00u, 100.0);
    wrapping.Note(38, false, 0x00000064u, 100.356);
    EXPECT_NEAR(*wrapping.TimeOf(38, true), 100.0, 1e-9);
    EXPECT_NEAR(*wrapping.TimeOf(38, false), 100.356, 1e-9);
}

TEST(X11KeyTimes, EventsMatchInOrderAndARepeatsNotesGo)
{
    X11KeyTimes times(nullptr, 0);
    // Down, held down (two repeats the library delivers as such), up; then
    // another key's press.
    times.Note(38, true, 1000, 1.0);
    times.Note(38, true, 1500, 1.5);
    times.Note(38, true, 1533, 1.533);
    times.Note(38, false, 1600, 1.6);
    times.Note(40, true, 1700, 1.7);
    EXPECT_NEAR(*times.TimeOf(38, true), 1.0, 1e-9);
    // The repeats are not asked for: the release finds its own note.
    EXPECT_NEAR(*times.TimeOf(38, false), 1.6, 1e-9);
    EXPECT_FALSE(times.TimeOf(38, true).has_value()) << "the repeats went with the release";
    EXPECT_NEAR(*times.TimeOf(40, true), 1.7, 1e-9);
}

// A press and its release 80 ms later, both waiting when the library polls
// once: the key counts as down for those 80 ms, not for no time at all.
TEST_F(GlTest, ATapBetweenTwoPollingsLastsAsLongAsItDid)
{
    GLFWwindow* window = GetMainWindow().window;
    Display* display = glfwGetX11Display();
    ASSERT_NE(display, nullptr);
    glfwSetKeyCallback(window, &KeyCallback);
    glfwFocusWindow(window);
    Backend& library = WindowLibraryBackend();
    library.PollEvents();
    const double before = library.LastPollTime();

    XKeyEvent key{};
    key.display = display;
    key.window = glfwGetX11Window(window);
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(display, XStringToKeysym("d"));
    // The server's time now, from a property change's stamp.
    Atom stamp = XInternAtom(display, "GLOOM_TEST_STAMP", False);
    XChangeProperty(display, key.window, stamp, stamp, 8, PropModeReplace, nullptr, 0);
    XEvent changed;
    XWindowEvent(display, key.window, PropertyChangeMask, &changed);
    const Time now = changed.xproperty.time;
    for (auto [type, time] : {std::pair{KeyPress, now + 10}, std::pair{KeyRelease, now + 90}}) {
        key.type = type;
        key.time = time;
        XSendEvent(display, key.window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   reinterpret_cast<XEvent*>(&key));
    }
    XSync(display, False);
    // Both waiting, and both past, when the library polls once.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    library.PollEvents();
    const double held = KeyDownSeconds(GLFW_KEY_D, before - 10.0, library.LastPollTime() + 10.0);
    EXPECT_NEAR(held, 0.080, 0.002);
    glfwSetKeyCallback(window, nullptr);
}

} // namespace
