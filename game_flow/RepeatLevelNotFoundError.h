#pragma once

#include <stdexcept>
#include <string>

namespace Game {

// The repetition rules found no level for an index past the catalogue; what() says why.
class RepeatLevelNotFoundError : public std::runtime_error {
public:
    explicit RepeatLevelNotFoundError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Game
