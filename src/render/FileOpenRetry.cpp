/*
 * Opens a file and, if that fails, retries until a deadline taken from the context's
 * RenderSettings. Anything that is not a regular file is refused before every try.
 */
#include "render/FileOpenRetry.h"

#include <chrono>
#include <thread>

#include "base/Context.h"
#include "base/FileRead.h"
#include "render/RenderSettings.h"

double& FileOpenGiveUpSeconds() { return Ctx().renderSettings->fileOpenGiveUpSeconds; }

bool OpenWithRetry(std::ifstream& stream, const std::string& path, std::ios::openmode mode,
                   const std::function<void()>& onFirstFailure)
{
    // A stream's open of a FIFO waits for a writer: only regular files are tried.
    std::string special;
    if (IsSpecialFile(path, special))
        return false;
    stream.open(path, mode);
    if (stream.is_open())
        return true;
    if (onFirstFailure)
        onFirstFailure();
    using Clock = std::chrono::steady_clock;
    // The deadline starts after onFirstFailure returns. At the default 2 seconds that is about 80
    // retries; 0 gives none.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FileOpenGiveUpSeconds()));
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // The failed open's state bits are cleared, and the path is checked again because it may
        // have changed between tries.
        stream.clear();
        if (IsSpecialFile(path, special))
            return false;
        stream.open(path, mode);
        if (stream.is_open())
            return true;
    }
    return false;
}
