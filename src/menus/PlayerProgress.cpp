/*
 * Keeps the highest module reached in MenuState, loading it from a progress file and writing each
 * new highest value back while a path is set. savedModule is what Continue offers, and
 * progressPath alone decides whether anything is recorded.
 */
#include "menus/PlayerProgress.h"

#include "base/Log.h"
#include "base/Progress.h"
#include "menus/MenuState.h"

void UseProgressFile(const std::string& path)
{
    MenuState& menus = Menus();
    menus.savedModule = LoadProgressFile(path);
    // When loading yields nothing there is nothing to continue, but the path is still adopted so
    // later progress gets written.
    if (menus.savedModule)
        Log("Progress: module " + std::to_string(*menus.savedModule) + " reached, as " + path + " says.");
    menus.progressPath = path;
}

void StopUsingProgressFile() { Menus().progressPath.reset(); }

void RememberModuleReached(int module)
{
    // Module 1 is where Start goes anyway.
    if (module <= kFirstModule || module > kLastModule)
        return;
    MenuState& menus = Menus();
    // Only a strictly higher module is kept: with 3 saved, entering 2 or 3 does nothing, while
    // entering 4 stores and writes 4.
    if (!menus.progressPath || (menus.savedModule && *menus.savedModule >= module))
        return;
    menus.savedModule = module;
    // Kept for this run even when the file cannot be written (one warning).
    SaveProgressFile(*menus.progressPath, module);
}

void ForgetProgress()
{
    MenuState& menus = Menus();
    menus.savedModule.reset();
    if (menus.progressPath)
        ClearProgressFile(*menus.progressPath);
}

std::optional<int> ContinueModule() { return Menus().savedModule; }
