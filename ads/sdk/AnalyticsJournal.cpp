/*
 * Opens the journal on the first append, so a service that records nothing makes no folder or
 * file. The first failed open or write sets m_failed, after which Append drops every line without
 * another warning.
 */
#include "ads/sdk/AnalyticsJournal.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace Zarvo::Ads {

AnalyticsJournal::AnalyticsJournal(std::string dataFolder, std::string service) : m_service(std::move(service)) {
    if (!dataFolder.empty()) m_path = (std::filesystem::path(dataFolder) / "analytics" / (m_service + ".jsonl")).string();
}

bool AnalyticsJournal::Open() {
    if (m_out.is_open()) return true;
    if (m_failed || m_path.empty()) return false;
    std::error_code error;
    // The error code keeps a failure from throwing; a missing folder then shows up as the failed
    // open below.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), error);
    m_out.open(m_path, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_out) {
        m_failed = true;
        Engine::Log::Warning("analytics: cannot write the " + m_service + " journal '" + m_path +
                             "'; its events are not recorded in this run");
        return false;
    }
    return true;
}

void AnalyticsJournal::Append(const std::string& jsonLine) {
    if (!Open()) return;
    m_out << jsonLine << '\n';
    m_out.flush();
    if (!m_out) {
        m_failed = true;
        // Open tests is_open first, so the stream must be closed for m_failed to stop later lines.
        m_out.close();
        Engine::Log::Warning("analytics: writing the " + m_service + " journal '" + m_path +
                             "' failed (disk full?); its events are not recorded in this run");
        return;
    }
    ++m_lines;
}

}  // namespace Zarvo::Ads
