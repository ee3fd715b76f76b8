#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Misuse of the dependency-injection layer (no prefab factory installed, a context run twice, a parent
// container that is already gone). The message names the container at fault.
class DiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A Resolve that could not be answered: nothing bound, more than one candidate, a circular
// construction, a type the container cannot make, or a bound scene object that has been destroyed.
// The message names the demangled type, the id when there is one, and the container asked.
class DiResolveError : public DiError {
public:
    DiResolveError(const std::string& message, std::string typeName, std::string id, std::string containerName)
        : DiError(message),
          m_typeName(std::move(typeName)),
          m_id(std::move(id)),
          m_containerName(std::move(containerName)) {}

    const std::string& typeName() const { return m_typeName; }
    // Empty when the lookup had no id.
    const std::string& id() const { return m_id; }
    const std::string& containerName() const { return m_containerName; }

private:
    std::string m_typeName;
    std::string m_id;
    std::string m_containerName;
};

}  // namespace Engine
