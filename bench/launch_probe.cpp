// Launch as a player sees it, measured from outside the game: the time from
// exec to the main menu's pixels on the screen, intro skipped. Forks and execs
// the game, polls a few small regions of the root window until they show the
// menu, then asks the game to quit (SIGTERM, which it ends on cleanly).
//
// Which pixels are the menu's is learnt once, untimed: a first start is left
// to settle, and the regions chosen are those where the settled screen differs
// most from the desktop before the start and from black (the window before its
// first frame). Then, each with the caches in XDG_CACHE_HOME:
//   launch_first_s  one start with an empty cache folder (font atlas, the GL
//                   driver's shader cache: a player's first start)
//   launch_s        the median of --runs later starts with that folder
// Run under an X server of the size measured, from the build folder:
//   bench/launch_probe --runs=7 ./gloomcatcher --skip-intro
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Shot {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Patch {
    int x = 0, y = 0, w = 0, h = 0;
    std::vector<Rgb> menu; // what the settled menu shows there
};

constexpr int kPatchSize = 24;
constexpr int kPatchCount = 4;
constexpr int kTolerance = 6; // per channel: dithering and blending rounding

bool Near(const Rgb& a, const Rgb& b)
{
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance && std::abs(a.b - b.b) <= kTolerance;
}

Shot Grab(Display* display, int x, int y, int w, int h)
{
    Shot shot;
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(w),
                              static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (!image)
        return shot;
    shot.width = w;
    shot.height = h;
    shot.pixels.resize(static_cast<size_t>(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const unsigned long p = XGetPixel(image, i, j);
            shot.pixels[static_cast<size_t>(j) * w + i] = {static_cast<int>((p & image->red_mask) >> 16),
                                                           static_cast<int>((p & image->green_mask) >> 8),
                                                           static_cast<int>(p & image->blue_mask)};
        }
    XDestroyImage(image);
    return shot;
}

Shot GrabScreen(Display* display)
{
    return Grab(display, 0, 0, DisplayWidth(display, DefaultScreen(display)),
                DisplayHeight(display, DefaultScreen(display)));
}

bool SameShot(const Shot& a, const Shot& b)
{
    if (a.width != b.width || a.height != b.height)
        return false;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (!Near(a.pixels[i], b.pixels[i]))
            return false;
    return true;
}

pid_t Start(char** command, const std::string& cacheFolder)
{
    // What we printed must not be printed again by the child's copy of the buffer.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("XDG_CACHE_HOME", cacheFolder.c_str(), 1);
        // The game's own lines would interleave with ours.
        const int nothing = open("/dev/null", O_WRONLY);
        dup2(nothing, STDOUT_FILENO);
        dup2(nothing, STDERR_FILENO);
        // The game's start-up timeline counts from here (display/StartupTimeline.h).
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        setenv("GLOOM_EXEC_NS", std::to_string(now.tv_sec * 1000000000LL + now.tv_nsec).c_str(), 1);
        execv(command[0], command);
        _exit(127);
    }
    return pid;
}

// SIGTERM ends the game's loop as F2 would; a game that does not end in 10 s is killed.
bool Quit(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

bool Exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// The settled menu: the screen once it differs from the desktop and then
// stays the same for a second. Empty when it never settles in 60 s.
Shot SettledMenu(Display* display, pid_t pid, const Shot& desktop)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    Shot last;
    auto stillSince = Clock::now();
    while (Clock::now() < deadline && !Exited(pid)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Shot now = GrabScreen(display);
        if (SameShot(now, desktop)) {
            last = {};
            continue;
        }
        if (!SameShot(now, last)) {
            last = std::move(now);
            stillSince = Clock::now();
        } else if (Clock::now() - stillSince >= std::chrono::seconds(1)) {
            return last;
        }
    }
    return {};
}

// The patches in the middle of the screen, where the menu window stands,
// that differ most from both the desktop and black and hold several colours
// (a title's letters, a button's edge: not a plain fill the game's drawn
// desktop could share), at least four patches apart from each other.
std::vector<Patch> ChoosePatches(const Shot& menu, const Shot& desktop)
{
    struct Candidate {
        int x, y, score;
    };
    std::vector<Candidate> candidates;
    const Rgb black;
    for (int y = menu.height / 4; y + kPatchSize <= menu.height * 3 / 4; y += kPatchSize / 2)
        for (int x = menu.width / 4; x + kPatchSize <= menu.width * 3 / 4; x += kPatchSize / 2) {
            int score = 0;
            std::vector<Rgb> colours;
            for (int j = 0; j < kPatchSize; ++j)
                for (int i = 0; i < kPatchSize; ++i) {
                    const Rgb& p = menu.at(x + i, y + j);
                    score += !Near(p, desktop.at(x + i, y + j)) && !Near(p, black);
                    if (colours.size() < 4
                        && std::none_of(colours.begin(), colours.end(), [&](const Rgb& c) { return Near(c, p); }))
                        colours.push_back(p);
                }
            if (colours.size() >= 3)
                candidates.push_back({x, y, score});
        }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    std::vector<Patch> regions;
    for (const Candidate& c : candidates) {
        if (static_cast<int>(regions.size()) == kPatchCount || c.score < kPatchSize * kPatchSize / 2)
            break;
        const bool apart = std::all_of(regions.begin(), regions.end(), [&](const Patch& r) {
            return std::abs(r.x - c.x) >= 4 * kPatchSize || std::abs(r.y - c.y) >= 4 * kPatchSize;
        });
        if (!apart)
            continue;
        Patch region{c.x, c.y, kPatchSize, kPatchSize, {}};
        for (int j = 0; j < kPatchSize; ++j)
            for (int i = 0; i < kPatchSize; ++i)
                region.menu.push_back(menu.at(c.x + i, c.y + j));
        regions.push_back(std::move(region));
    }
    return regions;
}

bool ShowsMenu(Display* display, const std::vector<Patch>& regions)
{
    for (const Patch& region : regions) {
        const Shot shot = Grab(display, region.x, region.y, region.w, region.h);
        if (shot.pixels.size() != region.menu.size())
            return false;
        for (size_t i = 0; i < shot.pixels.size(); ++i)
            if (!Near(shot.pixels[i], region.menu[i]))
                return false;
    }
    return true;
}

// Seconds from exec to the menu on screen; negative when it never showed (60 s).
double TimedStart(Display* display, char** command, const std::string& cacheFolder,
                  const std::vector<Patch>& regions)
{
    const auto started = Clock::now();
    const pid_t pid = Start(command, cacheFolder);
    if (pid < 0)
        return -1.0;
    double seconds = -1.0;
    while (Clock::now() - started < std::chrono::seconds(60) && !Exited(pid)) {
        if (ShowsMenu(display, regions)) {
            seconds = std::chrono::duration<double>(Clock::now() - started).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!Quit(pid))
        std::fprintf(stderr, "launch_probe: the game did not end cleanly on SIGTERM\n");
    return seconds;
}

std::string NewFolder()
{
    char folder[] = "/tmp/launch_probe_cacheXXXXXX";
    return mkdtemp(folder) ? folder : "";
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 5, first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first)
        if (std::strncmp(argv[first], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[first] + 7));
    if (first >= argc) {
        std::fprintf(stderr, "usage: launch_probe [--runs=N] GAME [ARGS...]\n");
        return 2;
    }
    char** command = argv + first;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "launch_probe needs an X server (DISPLAY)\n");
        return 1;
    }
    const std::string learnCache = NewFolder(), cache = NewFolder();
    const Shot desktop = GrabScreen(display);

    const pid_t learning = Start(command, learnCache);
    const Shot menu = SettledMenu(display, learning, desktop);
    Quit(learning);
    const std::vector<Patch> regions = menu.pixels.empty() ? std::vector<Patch>{} : ChoosePatches(menu, desktop);
    int status = 0;
    if (regions.size() < 2) {
        std::fprintf(stderr, "launch_probe: the game showed no menu that differs from the desktop\n");
        status = 1;
    } else {
        for (const Patch& r : regions)
            std::fprintf(stderr, "launch_probe: menu patch %dx%d at %d,%d\n", r.w, r.h, r.x, r.y);
        // A start must not find the screen of the one before.
        const auto desktopBack = [&] {
            for (int i = 0; i < 100 && ShowsMenu(display, regions); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        };
        desktopBack();
        const double coldStart = TimedStart(display, command, cache, regions);
        std::printf("launch_first_s %.3f\n", coldStart);
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            desktopBack();
            const double seconds = TimedStart(display, command, cache, regions);
            std::fprintf(stderr, "launch_probe: start %d: %.3f s\n", i + 1, seconds);
            if (seconds >= 0)
                times.push_back(seconds);
        }
        if (times.empty()) {
            std::fprintf(stderr, "launch_probe: the menu never showed\n");
            status = 1;
        } else {
            std::sort(times.begin(), times.end());
            std::printf("launch_s %.3f\nlaunch_min_s %.3f\n", times[times.size() / 2], times.front());
        }
    }
    XCloseDisplay(display);
    std::error_code ignored;
    std::filesystem::remove_all(learnCache, ignored);
    std::filesystem::remove_all(cache, ignored);
    return status;
}
