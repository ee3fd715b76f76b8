#pragma once

#include <string>
#include <typeinfo>

namespace Engine {

// The readable C++ name of a type ("Game::InputManager"), for error messages and logs.
std::string DiTypeName(const std::type_info& type);

}  // namespace Engine
