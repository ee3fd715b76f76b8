#pragma once

#include <stdexcept>
#include <string>

namespace Zarvo::Meta::Core {

// A record that cannot be read from its stored text or written to it. what() is the reason ("expected a
// number, found "abc""); details() is where it happened ("at /Items/0/Value"), kept apart so the load-error
// line can give both.
class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(const std::string& message, std::string details);

    const std::string& details() const { return m_details; }

private:
    std::string m_details;
};

}  // namespace Zarvo::Meta::Core
