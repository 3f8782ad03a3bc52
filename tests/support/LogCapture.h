// Records every Log/Warning/Error call while alive, so tests assert on exact lines.
#pragma once
#include <string>
#include <vector>

#include "base/Log.h"

struct LoggedLine {
    int level;
    std::string message;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LoggedLine>& Lines() const { return lines; }
    // Number of lines whose message equals `message` exactly (any level when level < 0).
    int Count(const std::string& message, int level = -1) const;
    // Whether any line contains `fragment`.
    bool Contains(const std::string& fragment) const;
    void Clear() { lines.clear(); }

private:
    std::vector<LoggedLine> lines;
};
