#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace Zarvo::Ads {

// Appends one line of JSON text per event to `<folder>/analytics/<service>.jsonl`, flushed per line so a
// killed process loses at most the line being written. An empty folder journals nothing (tests, runs
// without a data folder). A folder that cannot be written is reported once, and the game goes on.
class AnalyticsJournal {
public:
    AnalyticsJournal(std::string dataFolder, std::string service);
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    // `jsonLine` is one JSON object without a line break.
    void Append(const std::string& jsonLine);

    // Where the lines go; empty when nothing is journaled.
    const std::string& path() const { return m_path; }
    std::int64_t linesWritten() const { return m_lines; }

private:
    bool Open();

    std::string m_path;
    std::string m_service;
    std::ofstream m_out;
    bool m_failed = false;
    std::int64_t m_lines = 0;
};

}  // namespace Zarvo::Ads
