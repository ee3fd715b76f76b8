#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/di/TypeName.h"
#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::Core {

// Show arguments of one kind handed to a part that takes another.
class ArgsCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Views show arguments as T: none stays none; arguments of another kind throw ArgsCastError naming both
// kinds.
template <class T>
    requires std::derived_from<T, BaseModule::AbstractArgs>
std::shared_ptr<T> ArgsAs(const std::shared_ptr<BaseModule::AbstractArgs>& args) {
    if (!args) return nullptr;
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(args);
    if (!typed) {
        const BaseModule::AbstractArgs& given = *args;
        throw ArgsCastError("show arguments of type " + Engine::DiTypeName(typeid(given)) + " cannot be used as " +
                            Engine::DiTypeName(typeid(T)));
    }
    return typed;
}

}  // namespace Zarvo::Meta::Core
