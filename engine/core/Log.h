#pragma once

#include <memory>
#include <string_view>

namespace spdlog::sinks {
class sink;
}

namespace Engine {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// The engine's log. Lines go to stderr as "[info] text", "[warning] text" or "[error] text", with no
// timestamp, so a run's output can be compared with an earlier one. Safe to call from any thread.
// Debug lines ("[debug] text": the inner steps of loaders and state machines, for developers following
// a run) stay off the console unless it is set to LogLevel::Debug; captures always see them.
// Text is written as given; callers build it themselves (no format placeholders are expanded).
class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Writing at LogLevel::Off writes nothing.
    static void Write(LogLevel level, std::string_view text);

    // Lines below `level` are kept off the console; LogLevel::Off silences it. Captures still see
    // every line.
    static void SetConsoleLevel(LogLevel level);
    static LogLevel consoleLevel();

private:
    friend class LogCapture;
    static void AttachSink(std::shared_ptr<spdlog::sinks::sink> sink);
    static void DetachSink(const std::shared_ptr<spdlog::sinks::sink>& sink);
};

}  // namespace Engine
