/*
 * Fills an event's parameters and renders the event as one line of text. ToString puts each value
 * through ValueText, which is static so that a caller holding a bare value can use the same text
 * form.
 */
#include "ads/analytics/AnalyticsEvent.h"

#include <charconv>
#include <stdexcept>

namespace Zarvo::Ads {

void AnalyticsEvent::AddParameter(const std::string& parameterName, CoreProxy::AnalyticsValue value) {
    if (!m_parameters.emplace(parameterName, std::move(value)).second) {
        throw std::invalid_argument("analytics event '" + m_name + "' already has a parameter '" + parameterName + "'");
    }
}

std::string AnalyticsEvent::ValueText(const CoreProxy::AnalyticsValue& value) {
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const double* d = std::get_if<double>(&value)) {
        char buffer[32];
        // to_chars writes no terminating zero, so the end pointer it returns sets the length. The
        // shortest form of a double needs at most 24 characters, so the buffer cannot run out.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, result.ptr);
    }
    return std::get<std::string>(value);
}

std::string AnalyticsEvent::ToString() const {
    std::string text = m_name + " (";
    for (const auto& [key, value] : m_parameters) text += "\"" + key + "\": \"" + ValueText(value) + "\", ";
    // Cuts the last comma and space; with no parameters there are none, and the cut would eat the
    // opening bracket.
    if (!m_parameters.empty()) text.resize(text.size() - 2);
    return text + ")";
}

}  // namespace Zarvo::Ads
