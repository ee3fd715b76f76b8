/*
 * Builds the what() text, adding " at " and the path when there is one.
 */
#include "services/remote_config/RemoteJsonError.h"

#include <utility>

namespace Game {

// The base is initialized first, so path is still intact for the message before it is moved.
RemoteJsonError::RemoteJsonError(std::string path, const std::string& message)
    : std::runtime_error(path.empty() ? message : message + " at " + path), m_path(std::move(path)) {}

}  // namespace Game
