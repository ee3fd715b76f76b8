/*
 * Takes ownership of the remote key and defines the tag's virtual destructor.
 */
#include "services/remote_config/RemoteField.h"

#include <utility>

namespace Game {

RemoteField::RemoteField(std::string name) : m_name(std::move(name)) {}
RemoteField::~RemoteField() = default;

}  // namespace Game
