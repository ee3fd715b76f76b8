/*
 * Collects problems found in content files and turns them into text. Loaders add entries to a
 * ContentErrors, and ContentException carries the whole list through code that reports by
 * throwing.
 */
#include "engine/reflect/ContentError.h"

#include <utility>

namespace Engine {

std::string ContentError::ToString() const {
    return file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + message;
}

void ContentErrors::Add(ContentError error) { m_entries.push_back(std::move(error)); }

void ContentErrors::Add(std::string file, std::string jsonPath, std::string message) {
    m_entries.push_back(ContentError{std::move(file), std::move(jsonPath), std::move(message)});
}

void ContentErrors::Append(const ContentErrors& other) {
    m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
}

// Searches the joined text, so a match may span the path and the message, as in "/type: unknown".
bool ContentErrors::Contains(const std::string& text) const {
    for (const ContentError& e : m_entries) {
        if (e.ToString().find(text) != std::string::npos) return true;
    }
    return false;
}

std::string ContentErrors::ToString() const {
    std::string out;
    for (const ContentError& e : m_entries) {
        if (!out.empty()) out += '\n';
        out += e.ToString();
    }
    return out;
}

// The base is initialised first, so the text is built from errors before the list is moved into
// the member.
ContentException::ContentException(ContentErrors errors)
    : std::runtime_error(errors.ToString()), m_errors(std::move(errors)) {}

}  // namespace Engine
