/*
 * Keeps one process-wide map from class to binder function. Register fills it, and the header's
 * Bind template reaches it through BindErased with the object's dynamic type.
 */
#include "meta/modules/ContractBindings.h"

#include <unordered_map>
#include <utility>

namespace Zarvo::Meta::Core {

namespace {
// Filled from static registrars before main, read on the main thread afterwards.
std::unordered_map<std::type_index, ContractBindings::Binder>& Binders() {
    // Built on first use, so a registrar in another translation unit may run before this one's
    // globals are initialised.
    static std::unordered_map<std::type_index, ContractBindings::Binder> binders;
    return binders;
}
}  // namespace

bool ContractBindings::Register(std::type_index type, Binder binder) {
    Binders()[type] = std::move(binder);
    return true;
}

bool ContractBindings::IsRegistered(std::type_index type) { return Binders().contains(type); }

bool ContractBindings::BindErased(Engine::DiContainer& container, std::type_index type, void* completeObject) {
    // Matches the exact type: a class derived from a registered one needs its own entry.
    auto it = Binders().find(type);
    if (it == Binders().end()) return false;
    it->second(container, completeObject);
    return true;
}

}  // namespace Zarvo::Meta::Core
