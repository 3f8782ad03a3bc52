// Frame time of the real game loop next to the floor that any frame of ours
// pays on this machine, measured side by side in one run (the machines are
// noisy; only figures from the same run compare).
//
// The floor: clear a framebuffer, blit a full-screen texture into it, draw one
// full-screen textured quad from it into a second framebuffer, blit that to
// the window, swap (interval 0). The game loop: RunFrame() of the real
// start-up without intro and scene; then with the shipped scene, once with the
// main menu open (as the game starts) and once with four windows open (the
// main menu, the game window with the player and two more views of the room).
//
// Run from the build folder under a display of the size measured, e.g.
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bench/frame_bench
// Options: --width=N --height=N (default 1920x1080) and any Google Benchmark flag.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "display/MainRenderTarget.h"
#include "display/MainWindow.h"
#include "ecs/Entity.h"
#include "ecs/SceneLoader.h"
#include "render/Camera.h"
#include "render/ResourceCache.h"
#include "windows/GameWindowManager.h"

namespace {

int width = 1920;
int height = 1080;

GLuint Compile(GLenum stage, const char* source)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Everything the floor frame needs, made once.
struct Floor {
    GLuint picture = 0, pictureRead = 0;
    GLuint first = 0, firstColour = 0;
    GLuint second = 0, secondColour = 0;
    GLuint program = 0, vao = 0;

    static GLuint ColourTarget(GLuint& colour)
    {
        glCreateTextures(GL_TEXTURE_2D, 1, &colour);
        glTextureStorage2D(colour, 1, GL_RGBA8, width, height);
        glTextureParameteri(colour, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTextureParameteri(colour, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        GLuint framebuffer = 0;
        glCreateFramebuffers(1, &framebuffer);
        glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, colour, 0);
        return framebuffer;
    }

    Floor()
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 31 + (i >> 12));
        pictureRead = ColourTarget(picture);
        glTextureSubImage2D(picture, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        first = ColourTarget(firstColour);
        second = ColourTarget(secondColour);

        // A quad without vertex data: four corners from gl_VertexID.
        const char* vertex = "#version 430 core\nout vec2 uv;\nvoid main() {\n"
                             "  uv = vec2(gl_VertexID & 1, gl_VertexID >> 1);\n"
                             "  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);\n}\n";
        const char* fragment = "#version 430 core\nin vec2 uv;\nlayout(binding = 0) uniform sampler2D picture;\n"
                               "out vec4 colour;\nvoid main() { colour = texture(picture, uv); }\n";
        program = glCreateProgram();
        GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        glDeleteShader(vs);
        glDeleteShader(fs);
        glCreateVertexArrays(1, &vao);
    }

    void Frame(GLFWwindow* window)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, first);
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitNamedFramebuffer(pictureRead, first, 0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                               GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, second);
        glUseProgram(program);
        glBindTextureUnit(0, firstColour);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        glBlitNamedFramebuffer(second, 0, 0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glfwPollEvents();
        glfwSwapBuffers(window);
    }
};

Floor* floorFrame = nullptr;

void BM_FloorFrame(benchmark::State& state)
{
    GLFWwindow* window = GetMainWindow().window;
    for (auto _ : state) {
        floorFrame->Frame(window);
        glFinish();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void BM_GameLoopFrame(benchmark::State& state)
{
    for (auto _ : state) {
        if (!RunFrame()) {
            state.SkipWithError("the game asked to close");
            break;
        }
        glFinish();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}

// The shipped scene as start-up leaves it: only the main menu open.
bool LoadShippedScene(benchmark::State& state)
{
    std::string error;
    if (!LoadSceneFile(kSceneFile, error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    SetNearestFilterOnCachedTextures();
    OpenMainMenu();
    return true;
}

// Also the game window with the player, and two smaller windows whose cameras
// look at the room too (tool-window sized).
void OpenFourWindows()
{
    GameWindowManager& manager = GameWindowManager::Get();
    manager.FindWindow("GameWindow")->isOpen = true;
    FindEntity("PlayerCharacter")->SetActive(true);
    const glm::vec2 places[2] = {{-0.6f, 0.55f}, {0.65f, -0.5f}};
    for (int i = 0; i < 2; ++i) {
        Entity* cameraEntity = CreateEntity("BenchCamera");
        cameraEntity->transform.position = glm::vec3(-4.0f + 6.0f * i, -5.0f, 1.0f);
        cameraEntity->transform.RecalculateTransform();
        CameraComponent* camera = AddComponent<CameraComponent>(cameraEntity);
        camera->orthographicSize = 3.0f;
        GameWindow* window =
            manager.AddWindow(std::make_unique<GameWindow>("BenchWindow", glm::vec2(0.3f * 9 / 16 * 4 / 3, 0.3f)));
        window->SetCamera(camera);
        window->position = places[i];
    }
}

void RunFrames(benchmark::State& state)
{
    for (auto _ : state) {
        if (!RunFrame()) {
            state.SkipWithError("the game asked to close");
            break;
        }
        glFinish();
    }
    state.counters["width"] = width;
    state.counters["height"] = height;
}

void BM_MainMenuFrame(benchmark::State& state)
{
    if (LoadShippedScene(state))
        RunFrames(state);
    ClearScene();
}

void BM_FourWindowsFrame(benchmark::State& state)
{
    if (LoadShippedScene(state)) {
        OpenFourWindows();
        RunFrames(state);
    }
    ClearScene();
}

// The window manager's part of a frame: every open window into its framebuffer,
// onto the main target with its frame, the screen-space pass, the present.
void BM_DrawWindowsMainMenu(benchmark::State& state)
{
    if (LoadShippedScene(state))
        for (auto _ : state) {
            GameWindowManager::Get().DrawWindows();
            glFinish();
        }
    ClearScene();
}

void BM_DrawWindowsFourWindows(benchmark::State& state)
{
    if (LoadShippedScene(state)) {
        OpenFourWindows();
        for (auto _ : state) {
            GameWindowManager::Get().DrawWindows();
            glFinish();
        }
    }
    ClearScene();
}

// One window's own image (the 960 x 720 main menu), without compositing.
void BM_MainMenuWindowContent(benchmark::State& state)
{
    if (LoadShippedScene(state)) {
        GameWindow* menu = GameWindowManager::Get().FindWindow("MainMenuWindow");
        for (auto _ : state) {
            GameWindowManager::Get().RenderWindowContent(*menu);
            glFinish();
        }
    }
    ClearScene();
}

// The pieces of a game frame, each on its own, to see where the time goes.
void BM_ClearMainTarget(benchmark::State& state)
{
    for (auto _ : state) {
        GetMainWindow().BindRenderTarget();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
    }
}

void BM_CopyDesktopToMainTarget(benchmark::State& state)
{
    for (auto _ : state) {
        CopyDesktopToMainTarget();
        glFinish();
    }
}

void BM_PresentMainRenderTarget(benchmark::State& state)
{
    for (auto _ : state) {
        PresentMainRenderTarget();
        glFinish();
    }
}

void BM_SwapBuffers(benchmark::State& state)
{
    GLFWwindow* window = GetMainWindow().window;
    for (auto _ : state) {
        glfwSwapBuffers(window);
        glFinish();
    }
}

bool StartGame()
{
    MainWindowSettings& settings = GetMainWindowSettings();
    settings.visible = true;
    settings.width = width;
    settings.height = height;
    StartupOptions options;
    options.openLog = false;
    options.runIntro = false;
    options.loadScene = false;
    return StartUp(options);
}

// The game reads shaders/ and Assets/ from its working folder: the build folder.
void EnterBuildFolder(const char* argv0)
{
    if (std::filesystem::exists("shaders"))
        return;
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec && std::filesystem::exists(exe.parent_path().parent_path() / "shaders"))
        std::filesystem::current_path(exe.parent_path().parent_path());
}

} // namespace

BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_GameLoopFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FourWindowsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK(BM_DrawWindowsMainMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_DrawWindowsFourWindows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_MainMenuWindowContent)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

BENCHMARK(BM_ClearMainTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_CopyDesktopToMainTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_PresentMainRenderTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_SwapBuffers)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

int main(int argc, char** argv)
{
    std::vector<char*> args;
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(argv[0]);
    // Floor and game alternate, so a slow patch of the machine hits both.
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--width=", 8) == 0)
            width = std::atoi(argv[i] + 8);
        else if (std::strncmp(argv[i], "--height=", 9) == 0)
            height = std::atoi(argv[i] + 9);
        else
            args.push_back(argv[i]);
    }
    EnterBuildFolder(argv[0]);
    if (!StartGame()) {
        std::fprintf(stderr, "no display for the benchmark\n");
        return 1;
    }
    int w = 0, h = 0;
    glfwGetFramebufferSize(GetMainWindow().window, &w, &h);
    if (w != width || h != height) {
        std::fprintf(stderr, "window is %dx%d, wanted %dx%d: run under a display at least that large\n", w, h, width,
                     height);
        return 1;
    }
    floorFrame = new Floor();
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
