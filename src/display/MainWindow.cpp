#include "display/MainWindow.h"

// Before the X11 headers, whose macros (None) would break its declarations.
#include "display/GameDisplay.h"

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_X11
#include <GLFW/glfw3native.h>
#include <X11/Xlib.h>
#include <imgui.h>
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>

#include "platform/Backend.h"
#include "platform/WindowLibrary.h"
#include "base/Log.h"
#include "base/RepeatedLines.h"
#include "display/MainRenderTarget.h"
#include "display/MonitorChoice.h"
#include "display/StartupTimeline.h"
#include "platform/X11KeyTimes.h"

namespace {

std::optional<PointerPosition> PointerOnRoot()
{
    Display* display = glfwGetX11Display();
    if (!display)
        return std::nullopt;
    ::Window root = DefaultRootWindow(display), child = 0;
    int rootX = 0, rootY = 0, childX = 0, childY = 0;
    unsigned int buttons = 0;
    // False when the pointer is on another X screen: no monitor of ours holds it.
    if (!XQueryPointer(display, root, &root, &child, &rootX, &rootY, &childX, &childY, &buttons))
        return std::nullopt;
    return PointerPosition{rootX, rootY};
}

// `report`: say once, when the window is made, which monitor and why.
PickedMonitor PickMonitor(bool report)
{
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<MonitorInfo> infos;
    for (int i = 0; monitors && i < count; ++i) {
        MonitorInfo info;
        const char* name = glfwGetMonitorName(monitors[i]);
        info.name = name ? name : "";
        glfwGetMonitorPos(monitors[i], &info.bounds.x, &info.bounds.y);
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitors[i])) {
            info.bounds.w = mode->width;
            info.bounds.h = mode->height;
        }
        glfwGetMonitorWorkarea(monitors[i], &info.workArea.x, &info.workArea.y, &info.workArea.w, &info.workArea.h);
        infos.push_back(std::move(info));
    }
    const std::string& wanted = CurrentDisplay().settings.monitor;
    const MonitorChoice choice = ChooseMonitor(infos, wanted, PointerOnRoot());
    if (report && choice.nameNotFound)
        Warning("The settings file's \"monitor\" names \"" + wanted +
                "\", which no monitor has; the game fills the one the pointer is on.");
    PickedMonitor result;
    if (choice.index < 0)
        return result;
    const MonitorRect& work = infos[static_cast<size_t>(choice.index)].workArea;
    result.monitor = monitors[choice.index];
    result.area = ScreenArea{work.x, work.y, work.w, work.h};
    if (report && count > 1)
        Log("Monitor: \"" + infos[static_cast<size_t>(choice.index)].name + "\", work area " + std::to_string(work.w) +
            " x " + std::to_string(work.h) + " at " + std::to_string(work.x) + ", " + std::to_string(work.y));
    return result;
}

} // namespace

ScreenArea GameScreenArea()
{
    const GameDisplay& display = CurrentDisplay();
    const MainWindowSettings& settings = display.settings;
    ScreenArea area = display.picked ? display.picked->area : PickMonitor(false).area;
    if (settings.width > 0 && settings.height > 0) {
        area.w = settings.width;
        area.h = settings.height;
    }
    return area;
}

MainWindowSettings& GetMainWindowSettings() { return CurrentDisplay().settings; }

DesktopScreenshot& GetDesktopScreenshot() { return CurrentDisplay().desktopScreenshot; }

void CaptureDesktop()
{
    const ScreenArea area = GameScreenArea();
    DesktopRead read = ReadDesktop(GetMainWindowSettings().desktop, area.x, area.y, area.w, area.h);
    DesktopScreenshot& desktopScreenshot = GetDesktopScreenshot();
    desktopScreenshot.width = read.width;
    desktopScreenshot.height = read.height;
    desktopScreenshot.pixels = std::move(read.pixels);
    desktopScreenshot.source = read.source;
}

namespace {

bool IsPlayersDesktop(DesktopSource source)
{
    return source == DesktopSource::X11Root || source == DesktopSource::Portal;
}

// Reads the desktop again while the game runs. X11 cannot exclude a window
// from a capture, and the portal pictures the whole screen: unmap the game,
// let the server and the windows below repaint, read, then map it again. The
// drawn desktop needs none of that. With `keepPlayersDesktop` a picture of
// the player's desktop stays when this time none could be had.
void RereadDesktop(GLFWwindow* window, bool keepPlayersDesktop)
{
    GameDisplay& gameDisplay = CurrentDisplay();
    const MainWindowSettings& settings = gameDisplay.settings;
    DesktopScreenshot& desktopScreenshot = gameDisplay.desktopScreenshot;
    const bool capturing = DesktopSourceOrder(settings.desktop, {}).front() != DesktopSource::Drawn;
    Display* display = glfwGetX11Display();
    const bool wasVisible = capturing && glfwGetWindowAttrib(window, GLFW_VISIBLE);
    if (wasVisible) {
        glfwHideWindow(window);
        if (display)
            XSync(display, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }
    const ScreenArea area = GameScreenArea();
    DesktopRead read = ReadDesktop(settings.desktop, area.x, area.y, area.w, area.h);
    if (wasVisible) {
        glfwShowWindow(window);
        glfwSetWindowPos(window, area.x, area.y);
        gameDisplay.ignoreFocusUntil = CurrentBackend().GetTime() + 0.5;
    }
    if (keepPlayersDesktop && IsPlayersDesktop(desktopScreenshot.source) && !IsPlayersDesktop(read.source)
        && read.width == desktopScreenshot.width && read.height == desktopScreenshot.height) {
        Log("Kept the previous picture of the desktop: none could be read this time");
        return;
    }
    desktopScreenshot.width = read.width;
    desktopScreenshot.height = read.height;
    desktopScreenshot.pixels = std::move(read.pixels);
    desktopScreenshot.source = read.source;
    UpdateDesktopTexture();
}

} // namespace

void SetDesktopChoice(DesktopChoice choice)
{
    GameDisplay& display = CurrentDisplay();
    display.settings.desktop = choice;
    if (display.mainWindow && display.mainWindow->window)
        RereadDesktop(display.mainWindow->window, false);
    else
        CaptureDesktop();
}

MainWindow::MainWindow()
{
    GameDisplay& display = CurrentDisplay();
    const std::optional<PickedMonitor>& picked = display.picked = PickMonitor(true);
    MarkStartupStage("monitor picked");
    CaptureDesktop();
    MarkStartupStage("desktop captured");

    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, GLFW_FALSE);
    // Every frame is drawn into our own targets and only copied into the
    // window's: a depth or stencil buffer there would be memory nothing uses.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, display.settings.visible ? GLFW_TRUE : GLFW_FALSE);

    const ScreenArea area = GameScreenArea();
    monitor = picked ? picked->monitor : nullptr;
    width = area.w;
    height = area.h;

    window = glfwCreateWindow(width > 0 ? width : 1, height > 0 ? height : 1, "Gloomcatcher", nullptr, nullptr);
    if (!window) {
        Error("Could not create the main window");
        return;
    }
    // Without a window manager X11 places new windows at its default; the
    // screenshot starts at the screen's corner, so the window must too.
    glfwSetWindowPos(window, area.x, area.y);
    glfwMakeContextCurrent(window);
    MarkStartupStage("window and GL context made");
    keyTimes = std::make_unique<X11KeyTimes>(glfwGetX11Display(), glfwGetX11Window(window));
    WindowLibraryBackend().SetKeyTimeSource(keyTimes.get());
    glfwPollEvents();
    glfwSwapInterval(0);

    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK)
        Log(std::string("[OpenGL] > ") + "GLEW failed to init" + "\n");
    else
        Log("GLEW Init");
    // GLEW's probing can leave a harmless GL error behind; drop it.
    while (glGetError() != GL_NO_ERROR) {
    }

    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(reinterpret_cast<GLDEBUGPROC>(&OnGlDebugMessage), nullptr);

    Log(std::string("Version: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\nRenderer: "
        + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    MarkStartupStage("GLEW loaded");
    CreateMainRenderTarget(*this);
    MarkStartupStage("main render target made");

    // The debug overlay's context exists but never draws. Debian's Dear ImGui
    // has no docking build and no plotting library, so those two are left out.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.FontGlobalScale = 1.5f;
    io.FontAllowUserScaling = true;
    ImGui::StyleColorsDark();
    ImGui_ImplGlfw_InitForOpenGL(window, false);
    ImGui_ImplOpenGL3_Init("#version 430");

    MarkStartupStage("debug overlay set up");
    MakeDesktopTexture();
    MarkStartupStage("desktop texture uploaded");
    glfwSetWindowFocusCallback(window, &OnWindowFocus);
    // Uncovered parts of the window are drawn again by the next present.
    glfwSetWindowRefreshCallback(window, [](GLFWwindow*) {
        if (MainWindowExists())
            GetMainWindow().mustRedraw = true;
    });
}

MainWindow::~MainWindow()
{
    if (keyTimes)
        WindowLibraryBackend().SetKeyTimeSource(nullptr);
}

MainWindow& GetMainWindow()
{
    GameDisplay& display = CurrentDisplay();
    if (!display.mainWindow)
        display.mainWindow = std::make_unique<MainWindow>();
    return *display.mainWindow;
}

bool MainWindowExists() { return CurrentDisplay().mainWindow != nullptr; }

void CloseMainWindow()
{
    GameDisplay& display = CurrentDisplay();
    display.mainWindow.reset();
    // Its chain's images went with it.
    display.presentedImage = nullptr;
    // A window made after this picks its monitor again.
    display.picked.reset();
}

bool StartWindowLibrary()
{
    if (!InitWindowLibrary())
        return false;
    MarkStartupStage("GLFW started");
    if (!GetMainWindow().window)
        return false;
    CreateSharedGpuResources();
    MarkStartupStage("shared GPU resources made");
    return true;
}

void OnWindowFocus(GLFWwindow* window, int focused)
{
    NoteWindowFocus(focused != 0);
    if (!focused)
        return;
    if (CurrentBackend().GetTime() < CurrentDisplay().ignoreFocusUntil)
        return;
    Log("Window Refocused, Screenshot Taken");
    RereadDesktop(window, true);
}

void OnGlDebugMessage(unsigned source, unsigned type, unsigned id, unsigned severity, int, const char* message,
                      const void*)
{
    if (severity == GL_DEBUG_SEVERITY_NOTIFICATION)
        return;
    std::string text = " [OPENGL]";
    // Appended piece by piece: "[" + std::string trips GCC 12's -Wrestrict here.
    for (const unsigned number : {source, type, id}) {
        text += '[';
        text += std::to_string(number);
        text += ']';
    }
    text += message ? message : "";
    // A failing draw fails again every frame: logged once, then counted.
    LogRepeating(severity == GL_DEBUG_SEVERITY_HIGH ? LOG_LEVEL_ERROR : LOG_LEVEL_WARNING, text);
}

void NoteWindowDrawn()
{
    if (!MainWindowExists())
        return;
    MainWindow& window = GetMainWindow();
    window.samePictureAsShown = false;
    window.mustRedraw = true;
    window.backBufferHolds = false;
}
