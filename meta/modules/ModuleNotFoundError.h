#pragma once

#include <stdexcept>

namespace Zarvo::Meta::Core {

// A module or module container asked for by a name (or a module) the registry does not know.
class ModuleNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Zarvo::Meta::Core
