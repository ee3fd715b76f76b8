/*
 * Turns the engine's log calls into spdlog records and hands each one to two sinks: a stderr
 * console with its own threshold, and a distributor that passes records on to whatever sinks are
 * attached. Both hang off one logger, built on first use and shared by the whole process.
 * Filtering happens per sink, so quietening the console leaves the attached sinks unaffected.
 */
#include "engine/core/Log.h"

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>
#include <utility>

namespace Engine {

namespace {

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::off;
}

// Undoes ToSpdlog, so a console level that was set reads back unchanged; spdlog's extra levels
// fold inward, trace to Debug and critical to Error.
LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug: return LogLevel::Debug;
        case spdlog::level::warn: return LogLevel::Warning;
        case spdlog::level::err:
        case spdlog::level::critical: return LogLevel::Error;
        case spdlog::level::off: return LogLevel::Off;
        default: return LogLevel::Info;
    }
}

// The sinks must stay declared before the logger: members are built in declaration order, and the
// logger's constructor copies both pointers.
struct Backend {
    Backend()
        : console(std::make_shared<spdlog::sinks::stderr_sink_mt>()),
          captures(std::make_shared<spdlog::sinks::dist_sink_mt>()),
          logger("oddjobs", {console, captures}) {
        console->set_formatter(std::make_unique<spdlog::pattern_formatter>("[%l] %v"));
        console->set_level(spdlog::level::info);
        captures->set_level(spdlog::level::trace);
        // A spdlog logger starts at info, which would drop debug records before the captures saw
        // them.
        logger.set_level(spdlog::level::trace);
    }

    std::shared_ptr<spdlog::sinks::stderr_sink_mt> console;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> captures;
    spdlog::logger logger;
};

Backend& Instance() {
    // Never destroyed, so code that logs while statics are being torn down still finds a logger.
    static Backend* const backend = new Backend();
    return *backend;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Off is spdlog's highest level, so a record carrying it would pass every threshold, even a
    // silenced console's.
    if (level == LogLevel::Off) return;
    // The string_view overload writes the text verbatim; the others would treat braces as placeholders.
    Instance().logger.log(spdlog::source_loc{}, ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
}

void Log::SetConsoleLevel(LogLevel level) { Instance().console->set_level(ToSpdlog(level)); }

LogLevel Log::consoleLevel() { return FromSpdlog(Instance().console->level()); }

void Log::AttachSink(std::shared_ptr<spdlog::sinks::sink> sink) { Instance().captures->add_sink(std::move(sink)); }

// Matches by pointer, so pass the same sink that was attached.
void Log::DetachSink(const std::shared_ptr<spdlog::sinks::sink>& sink) { Instance().captures->remove_sink(sink); }

}  // namespace Engine
