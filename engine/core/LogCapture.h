#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every log line written while it is alive, whatever the console level, so tests can check
// what was logged without reading the console. Several captures may be alive at once; each sees every
// line. The queries may be used while other threads log; entries() may not.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const;
    // The texts logged at exactly `level`, oldest first.
    std::vector<std::string> Lines(LogLevel level) const;
    // Whether any entry's text contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
};

}  // namespace Engine
