/*
 * Gathers the outcomes of a run and words them for the log. Add() sorts each result into a counter
 * and, for sub-levels not won by play, also into a list of names with a length limit. Summary()
 * joins the counters, the lists and the reason for stopping early into one line, while Line()
 * words a single result without using the report's state.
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

// The index is zero-based and shown from 1: level 3, index 0, id "a" reads "level 3, sub-level 1
// 'a'".
std::string Name(const SubLevelResult& result) {
    return "level " + std::to_string(result.levelNumber) + ", sub-level " + std::to_string(result.subLevelIndex + 1) +
           " '" + result.subLevelId + "'";
}

// Zero takes the plural: "0 levels", "1 level", "2 levels".
std::string Counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void AutoplayReport::Add(const SubLevelResult& result) {
    switch (result.outcome) {
        case SubLevelResult::Outcome::WonByPlay:
            ++m_wonByPlay;
            break;
        case SubLevelResult::Outcome::CompletedByItself:
            ++m_completedByItself;
            Note(m_completedByItselfNames, Name(result) + " (" + result.kind + ")");
            break;
        case SubLevelResult::Outcome::Skipped:
            ++m_skipped;
            Note(m_skippedNames, Name(result) + " (" + result.kind + ")");
            break;
    }
}

// Past kNamedPerOutcome names only the surplus is counted, which keeps the summary short however
// long the bot plays.
void AutoplayReport::Note(Named& list, std::string name) {
    if (list.names.size() < kNamedPerOutcome) {
        list.names.push_back(std::move(name));
    } else {
        ++list.more;
    }
}

// The text begins with a space, so callers append it straight after a colon. Names a and b with a
// surplus of 3 give " a, b and 3 more".
std::string AutoplayReport::Listed(const Named& list) {
    std::string text;
    const char* separator = " ";
    for (const std::string& name : list.names) {
        text += separator + name;
        separator = ", ";
    }
    if (list.more > 0) text += " and " + std::to_string(list.more) + " more";
    return text;
}

// A run that saw no sub-level does not pass, nor does one with a skip or a reason for stopping
// early. Sub-levels that completed by themselves do not stand in the way.
bool AutoplayReport::Passed() const { return subLevelCount() > 0 && m_skipped == 0 && m_aborted.empty(); }

std::string AutoplayReport::Line(const SubLevelResult& result) {
    std::string line = "Autoplay: " + Name(result) + " (" + result.kind + "): ";
    switch (result.outcome) {
        case SubLevelResult::Outcome::WonByPlay:
            line += "won by play";
            break;
        case SubLevelResult::Outcome::CompletedByItself:
            line += "completed by itself";
            break;
        case SubLevelResult::Outcome::Skipped:
            // The reason is printed for skipped sub-levels only.
            line += "skipped (" + result.reason + ")";
            break;
    }
    return line + ", " + Seconds(result.seconds);
}

std::string AutoplayReport::Summary() const {
    std::string text = "Autoplay summary: " + Counted(m_levels, "level", "levels") + ", " +
                       Counted(subLevelCount(), "sub-level", "sub-levels") + ", " + std::to_string(m_wonByPlay) +
                       " won by play, " + std::to_string(m_completedByItself) + " completed by itself, " +
                       std::to_string(m_skipped) + " skipped";
    // Each part is added only when it has something to tell, so a run won entirely by play ends
    // after the counts.
    if (m_skipped > 0) text += "; skipped:" + Listed(m_skippedNames);
    if (m_completedByItself > 0) text += "; completed by itself:" + Listed(m_completedByItselfNames);
    if (!m_aborted.empty()) text += "; stopped early: " + m_aborted;
    return text;
}

}  // namespace Game
