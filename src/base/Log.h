// Process-wide log: a text file in the user's data folder plus coloured lines
// on standard error. Every message of the game goes through Log, Warning, Error.
#pragma once
#include <functional>
#include <string>

enum LogLevel : int { LOG_LEVEL_LOG = 0, LOG_LEVEL_WARNING = 1, LOG_LEVEL_ERROR = 2 };

inline constexpr const char* kLogFileName = "EngineLog.log";

void OpenLog();
void CloseLog();
bool IsLogOpen();
// Full path of the open log file, empty while closed.
const std::string& LogFilePath();

void Log(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
void WriteToLogFile(const std::string& message, int level);
// The file entry and console line of `message` without the observer or the
// repeat check: the count lines of lines that repeated every frame.
void WriteCountLine(const std::string& message, int level);

// Tests observe every Log/Warning/Error call (level, message) without parsing
// the console, also the repeats of a line the file and console only count. Pass an empty function to remove the observer.
using LogObserver = std::function<void(int level, const std::string& message)>;
void SetLogObserver(LogObserver observer);
