// What the GPU benchmarks share: the floor frame, the game's start-up without
// intro and scene at a given size, and the build folder as working folder.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "base/Settings.h"
#include "display/FramePacer.h"
#include "display/MainWindow.h"
#include "support/GlContext.h"

// The floor that any frame of ours pays on this machine, for benchmarks to
// show next to their own figures from the same run (the machines are noisy;
// only figures from the same run compare): clear a framebuffer, blit a
// full-screen texture into it, draw one full-screen textured quad from it into
// a second framebuffer, blit that to the window, swap.

class FloorFrame {
public:
    FloorFrame(int frameWidth, int frameHeight) : width(frameWidth), height(frameHeight)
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

    // One floor frame, presented with glfwSwapBuffers (interval as the window has it).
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
        // The game's next present cannot build on what its last one left.
        NoteWindowDrawn();
    }

private:
    static GLuint Compile(GLenum stage, const char* source)
    {
        GLuint shader = glCreateShader(stage);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLuint ColourTarget(GLuint& colour) const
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

    int width = 0, height = 0;
    GLuint picture = 0, pictureRead = 0;
    GLuint first = 0, firstColour = 0;
    GLuint second = 0, secondColour = 0;
    GLuint program = 0, vao = 0;
};

// The player's settings file, as the game reads it. Frame figures compare
// only with "frameRate": "unlimited" in it (scripts/bench.sh writes one into
// a settings folder of its own); at the display's pace they are capped at
// the monitor's rate, and this says so on stderr.
inline std::optional<std::string> BenchSettingsFile()
{
    std::optional<std::string> path = DefaultSettingsPath();
    if (!path || LoadSettingsFile(*path).frameRate != FrameRateChoice::Unlimited)
        std::fprintf(stderr, "frames are paced to the display: set \"frameRate\": \"unlimited\" in %s\n",
                     path ? path->c_str() : "the settings file");
    return path;
}

// The game's start-up without log, intro and scene, in a visible main window
// of this size, with the player's settings. False without a display.
inline bool StartBenchGame(int width, int height)
{
    EnsureEngineContext();
    MainWindowSettings& settings = GetMainWindowSettings();
    settings.visible = true;
    settings.width = width;
    settings.height = height;
    StartupOptions options;
    options.openLog = false;
    options.runIntro = false;
    options.loadScene = false;
    options.settingsFile = BenchSettingsFile();
    return StartUp(options);
}

// The game reads shaders/ and Assets/ from its working folder: the build folder.
inline void EnterBuildFolder(const char* argv0)
{
    if (std::filesystem::exists("shaders"))
        return;
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec && std::filesystem::exists(exe.parent_path().parent_path() / "shaders"))
        std::filesystem::current_path(exe.parent_path().parent_path());
}

// The main of a benchmark that shows the floor frame beside its cases:
// --width= and --height= choose the size (the display must be at least that
// large), and the cases run interleaved, so a slow patch of the machine hits
// them all alike.
inline int RunFloorBenchmarks(int argc, char** argv, int& width, int& height, FloorFrame*& floorFrame)
{
    std::vector<char*> args;
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(argv[0]);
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
    if (!StartBenchGame(width, height)) {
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
    floorFrame = new FloorFrame(width, height);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
