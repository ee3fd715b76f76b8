/*
 * Derives counts, a verdict and printable text from the recorded sub-level results. Skips are
 * recounted from the list whenever they are needed, so the totals cannot drift from the results,
 * and the per-result line and the summary share the same naming helper.
 */
#include "autoplay/AutoplayReport.h"

#include <cstdio>

namespace Game {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// Adds 1 to the zero-based sub-level index, so index 0 prints as "sub-level 1".
std::string Name(const SubLevelResult& result) {
    return "level " + std::to_string(result.levelNumber) + ", sub-level " + std::to_string(result.subLevelIndex + 1) +
           " '" + result.subLevelId + "'";
}

}  // namespace

int AutoplayReport::skippedCount() const {
    int skipped = 0;
    for (const SubLevelResult& result : m_results) skipped += result.wonByPlay() ? 0 : 1;
    return skipped;
}

// An empty report is not a success: a run that played nothing must not pass.
bool AutoplayReport::AllWonByPlay() const { return !m_results.empty() && skippedCount() == 0 && m_aborted.empty(); }

std::string AutoplayReport::Line(const SubLevelResult& result) {
    std::string line = "Autoplay: " + Name(result) + " (" + result.kind + "): ";
    line += result.wonByPlay() ? "won by play" : "skipped (" + result.reason + ")";
    return line + ", " + Seconds(result.seconds);
}

std::string AutoplayReport::Summary() const {
    const int skipped = skippedCount();
    // One level with three results, one of them skipped, starts "1 level, 3 sub-levels, 2 won by
    // play, 1 skipped".
    std::string text = "Autoplay summary: " + std::to_string(m_levels) + (m_levels == 1 ? " level, " : " levels, ") +
                       std::to_string(m_results.size()) + (m_results.size() == 1 ? " sub-level, " : " sub-levels, ") +
                       std::to_string(static_cast<int>(m_results.size()) - skipped) + " won by play, " +
                       std::to_string(skipped) + " skipped";
    if (skipped > 0) {
        text += "; skipped:";
        const char* separator = " ";
        for (const SubLevelResult& result : m_results) {
            if (result.wonByPlay()) continue;
            text += separator + Name(result) + " (" + result.kind + ")";
            separator = ", ";
        }
    }
    if (!m_aborted.empty()) text += "; stopped early: " + m_aborted;
    return text;
}

}  // namespace Game
