/*
 * While alive, the object is the log observer: each logged level and message is appended to a
 * list, and the queries scan that list from start to end.
 */
#include "LogCapture.h"

LogCapture::LogCapture()
{
    SetLogObserver([this](int level, const std::string& message) { lines.push_back({level, message}); });
}

// Clears the observer so the lambda, which captures this, can never run after the capture is
// destroyed.
LogCapture::~LogCapture() { SetLogObserver({}); }

int LogCapture::Count(const std::string& message, int level) const
{
    int count = 0;
    for (const LoggedLine& line : lines)
        if (line.message == message && (level < 0 || line.level == level))
            ++count;
    return count;
}

bool LogCapture::Contains(const std::string& fragment) const
{
    for (const LoggedLine& line : lines)
        if (line.message.find(fragment) != std::string::npos)
            return true;
    return false;
}
