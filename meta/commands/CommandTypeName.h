#pragma once

#include <string>

namespace Zarvo::Meta::Core {

class ICommand;

// The class name of a command without namespaces ("LoadSceneCommand"), as the failure lines show it.
std::string CommandTypeName(const ICommand& command);

}  // namespace Zarvo::Meta::Core
