#pragma once

#include <string>
#include <variant>

namespace Engine {

// The shapes a debug option can take. A choice is an index into a list of names.
enum class DebugValueKind { Bool, Int, Float, String, Choice };

// Choice values travel as their int index.
using DebugValue = std::variant<bool, int, float, std::string>;

// "a bool", "an int", ... for messages.
const char* Describe(DebugValueKind kind);

// The kind a value of this variant holds (Int for a choice index).
DebugValueKind KindOf(const DebugValue& value);

}  // namespace Engine
