/*
 * Collects log messages in memory and answers questions about them. The constructor attaches a
 * private spdlog sink to Log and the destructor detaches it; in between, each message the sink
 * receives becomes a LogEntry in its vector. Queries run as callbacks under the sink's own mutex,
 * the one spdlog holds while delivering a message, so they never see a half-made append.
 */
#include "engine/core/LogCapture.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace Engine {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Returns by value (plain auto), so the result outlives the lock. The callback must not log to
    // this sink or call Clear(), since the mutex is not recursive.
    template <class Function>
    auto Locked(Function function) {
        std::lock_guard<std::mutex> lock(mutex_);
        return function(m_entries);
    }

    // Takes no lock: a concurrent append can reallocate the vector under the caller's reference.
    const std::vector<LogEntry>& entries() const { return m_entries; }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        m_entries.clear();
    }

protected:
    // base_sink::log() already holds mutex_ here, so locking again would deadlock. The payload is
    // a view that need not outlive the call, hence the copy.
    void sink_it_(const spdlog::details::log_msg& message) override {
        m_entries.push_back({ToLevel(message.level), std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}

private:
    static LogLevel ToLevel(spdlog::level::level_enum level) {
        switch (level) {
            case spdlog::level::trace:
            case spdlog::level::debug: return LogLevel::Debug;
            case spdlog::level::warn: return LogLevel::Warning;
            case spdlog::level::err:
            case spdlog::level::critical: return LogLevel::Error;
            // Info lands here, along with any level not listed above.
            default: return LogLevel::Info;
        }
    }

    std::vector<LogEntry> m_entries;
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()) { Log::AttachSink(m_sink); }

LogCapture::~LogCapture() { Log::DetachSink(m_sink); }

const std::vector<LogEntry>& LogCapture::entries() const { return m_sink->entries(); }

std::vector<std::string> LogCapture::Lines(LogLevel level) const {
    return m_sink->Locked([level](const std::vector<LogEntry>& entries) {
        std::vector<std::string> lines;
        for (const LogEntry& entry : entries) {
            if (entry.level == level) lines.push_back(entry.text);
        }
        return lines;
    });
}

// An empty text matches any entry, so the result is then false only when nothing is captured.
bool LogCapture::Contains(std::string_view text) const {
    return m_sink->Locked([text](const std::vector<LogEntry>& entries) {
        return std::any_of(entries.begin(), entries.end(),
                           [text](const LogEntry& entry) { return entry.text.find(text) != std::string::npos; });
    });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return m_sink->Locked([level, text](const std::vector<LogEntry>& entries) {
        return std::any_of(entries.begin(), entries.end(), [level, text](const LogEntry& entry) {
            return entry.level == level && entry.text.find(text) != std::string::npos;
        });
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return m_sink->Locked([level](const std::vector<LogEntry>& entries) {
        return static_cast<std::size_t>(std::count_if(
            entries.begin(), entries.end(), [level](const LogEntry& entry) { return entry.level == level; }));
    });
}

void LogCapture::Clear() { m_sink->Clear(); }

}  // namespace Engine
