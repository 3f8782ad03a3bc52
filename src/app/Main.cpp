#include <climits>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "app/Application.h"
#include "app/QuitSignals.h"
#include "display/StartupTimeline.h"

int main(int argc, char** argv)
{
    const StartupOrigin origin = StartupOriginAtMain();
    StartupOptions options;
    options.startupOrigin = origin;
    // --skip-intro: straight to the main menu, for measuring and testing the start.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--skip-intro") == 0)
            options.runIntro = false;
    // Assets/, shaders/ and the scene are read relative to the executable's folder.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        std::filesystem::current_path(self.parent_path(), error);
    InstallQuitSignals();
    return RunGame(options);
}
