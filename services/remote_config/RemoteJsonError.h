#pragma once

#include <stdexcept>
#include <string>

namespace Game {

// A remote JSON value that does not have the shape its field needs. what() says what was expected and
// what was found; path() is where in the value ("/0/sublevel_ids/1/use_fade", empty for the top).
class RemoteJsonError : public std::runtime_error {
public:
    RemoteJsonError(std::string path, const std::string& message);

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace Game
