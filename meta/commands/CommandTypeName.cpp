/*
 * Looks up a command's display name by its runtime class.
 */
#include "meta/commands/CommandTypeName.h"

#include <typeindex>

#include "engine/reflect/TypeRegistry.h"
#include "meta/commands/ICommand.h"

namespace Zarvo::Meta::Core {

std::string CommandTypeName(const ICommand& command) {
    // ICommand is polymorphic, so typeid gives the derived class here.
    return Engine::TypeRegistry::DisplayName(std::type_index(typeid(command)));
}

}  // namespace Zarvo::Meta::Core
