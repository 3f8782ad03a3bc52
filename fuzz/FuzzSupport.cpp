/*
 * Prepares one process to run fuzz inputs. StartFuzzEngine keeps a static engine with its context
 * current, moves to the build tree and starts a hidden 160x120 window without log, intro or scene;
 * with no display it exits with status 2. WriteFuzzInput then overwrites one scratch file per
 * suffix for each input.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "app/Engine.h"
#include "display/MainWindow.h"

void StartFuzzEngine()
{
    // One engine for the fuzzer's whole run.
    static Engine engine;
    // The scope is static as well, so the engine's context stays current for every input of the
    // run.
    static ContextScope scope(engine.GetContext());
    // Assets/ and shaders/ lie beside the fuzzers in the build tree.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The fuzzer sits one folder below the build tree. If /proc/self/exe cannot be read, the
    // working directory is left as it was.
    if (!error)
        std::filesystem::current_path(self.parent_path().parent_path(), error);
    MainWindowSettings& settings = GetMainWindowSettings();
    settings.visible = false;
    settings.width = 160;
    settings.height = 120;
    StartupOptions options;
    options.openLog = false;
    options.runIntro = false;
    options.loadScene = false;
    if (!StartUp(options)) {
        std::fputs("fuzz: no display for an OpenGL context (run under xvfb-run)\n", stderr);
        std::exit(2);
    }
}

std::string WriteFuzzInput(const uint8_t* data, size_t size, const std::string& suffix)
{
    // Built once per process. An unset or empty TMPDIR falls back to /tmp, and the process id
    // keeps parallel fuzzers off each other's files.
    static const std::string base = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/gloom-fuzz-" + std::to_string(getpid());
    }();
    const std::string path = base + suffix;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        std::abort();
    }
    // An empty input still leaves an empty file, since "wb" truncates it.
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
}
