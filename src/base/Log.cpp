/*
 * Holds the process's one log file, its path and the test observer in file-scope statics. Log,
 * Warning and Error go through Emit, which asks RepeatedLines whether a line is a per-frame repeat
 * before writing it to the file and the console, and tells the observer every time. OpenLog must
 * run before anything can reach the file; before it and after CloseLog, each write complains on
 * standard error instead.
 */
#include "base/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "base/AppData.h"
#include "base/RepeatedLines.h"

namespace {

std::ofstream logFile;
std::string logPath;
LogObserver observer;

// Both tables are indexed by LogLevel, from 0 to 2.
const char* const kPrefixes[] = {"Log: ", "Warning: ", "Error: "};
const char* const kColours[] = {"\033[36m", "\033[33m", "\033[31m"};
constexpr const char* kReset = "\033[0m";

void ConsoleLine(const std::string& message, int level)
{
    std::cerr << kColours[level] << kPrefixes[level] << message << kReset << std::endl;
}

// The observer sees every call; the file and the console see a line that
// comes every frame once, then its count (base/RepeatedLines.h).
void Emit(const std::string& message, int level)
{
    if (!CountedAsFrameRepeat(level, message)) {
        WriteToLogFile(message, level);
        ConsoleLine(message, level);
    }
    if (observer)
        observer(level, message);
}

} // namespace

void OpenLog()
{
    // A second OpenLog keeps the file already open, so the log is truncated only once per run.
    if (logFile.is_open())
        return;
    std::optional<std::string> folder = LocalAppDataFolder();
    if (!folder) {
        std::cerr << "Problem getting appdata folder" << std::endl;
        return;
    }
    const std::string dirTwo = *folder + "/Quillmere/Gloomcatcher";
    CreateDirectoryWithParents(dirTwo);
    std::string path = dirTwo + "/" + kLogFileName;
    logFile.open(path, std::ios::out | std::ios::trunc);
    if (logFile.is_open()) {
        logPath = path;
        std::cout << "Logging: Opened log: " << path << "." << std::endl;
    } else {
        std::cerr << "Logging: Unable to open log: " << path << "." << std::endl;
    }
}

void CloseLog()
{
    if (!logFile.is_open())
        return;
    // Pending repeat counts go out while the file can still take them.
    FlushRepeatingLines();
    std::cout << "\033[32m" << "Logging: Closed log: " << kLogFileName << "." << kReset << std::endl;
    logFile.flush();
    logFile.close();
    logPath.clear();
}

bool IsLogOpen() { return logFile.is_open(); }
const std::string& LogFilePath() { return logPath; }

void WriteToLogFile(const std::string& message, int level)
{
    if (!logFile.is_open()) {
        std::cerr << "\033[31m" << "Logging: Could not write to log: " << kLogFileName << ". Log was not open."
                  << kReset << std::endl;
        return;
    }
    if (level >= 0 && level <= 2)
        logFile << kPrefixes[level];
    // Each entry ends with a blank line. Only errors force a flush; other levels may wait in the
    // stream's buffer until later writes or CloseLog.
    logFile << message << std::endl << std::endl;
    if (level == LOG_LEVEL_ERROR)
        logFile.flush();
}

void WriteCountLine(const std::string& message, int level)
{
    WriteToLogFile(message, level);
    ConsoleLine(message, level);
}

void Log(const std::string& message) { Emit(message, LOG_LEVEL_LOG); }
void Warning(const std::string& message) { Emit(message, LOG_LEVEL_WARNING); }
void Error(const std::string& message) { Emit(message, LOG_LEVEL_ERROR); }

void SetLogObserver(LogObserver newObserver) { observer = std::move(newObserver); }
