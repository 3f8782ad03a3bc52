#include <climits>
#include <unistd.h>

#include <filesystem>

#include "app/Application.h"
#include "app/QuitSignals.h"

int main()
{
    // Assets/, shaders/ and the scene are read relative to the executable's folder.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        std::filesystem::current_path(self.parent_path(), error);
    InstallQuitSignals();
    return RunGame();
}
