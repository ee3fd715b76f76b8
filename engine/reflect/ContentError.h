#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// One problem in an authored file. jsonPath is a JSON pointer into the file ("/children/0/components/1/m_depth";
// empty for the document as a whole), so a designer can find the value without a debugger.
struct ContentError {
    std::string file;
    std::string jsonPath;
    std::string message;

    // "<file>: <jsonPath>: <message>"; the whole document shows as "/".
    std::string ToString() const;

    bool operator==(const ContentError&) const = default;
};

// Every problem found while loading, in the order they were found. Loaders keep going after an error where
// the rest of the file can still be checked, so one pass reports everything that is wrong.
class ContentErrors {
public:
    void Add(ContentError error);
    void Add(std::string file, std::string jsonPath, std::string message);
    void Append(const ContentErrors& other);
    void Clear() { m_entries.clear(); }

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    const std::vector<ContentError>& entries() const { return m_entries; }

    // Whether any entry's ToString() contains `text`.
    bool Contains(const std::string& text) const;
    // One entry per line, no trailing newline.
    std::string ToString() const;

private:
    std::vector<ContentError> m_entries;
};

// For APIs that cannot return a ContentErrors: what() is ContentErrors::ToString().
class ContentException : public std::runtime_error {
public:
    explicit ContentException(ContentErrors errors);

    const ContentErrors& errors() const { return m_errors; }

private:
    ContentErrors m_errors;
};

}  // namespace Engine
