/*
 * Names value kinds for error messages and tells which kind a value holds.
 */
#include "engine/debug/DebugValue.h"

namespace Engine {

const char* Describe(DebugValueKind kind) {
    switch (kind) {
        case DebugValueKind::Bool: return "a bool";
        case DebugValueKind::Int: return "an int";
        case DebugValueKind::Float: return "a float";
        case DebugValueKind::String: return "a string";
        case DebugValueKind::Choice: return "a choice index";
    }
    return "a value";
}

DebugValueKind KindOf(const DebugValue& value) {
    // The numbers follow the order of the alternatives in DebugValue, so a change to that order
    // must be made here too.
    switch (value.index()) {
        case 0: return DebugValueKind::Bool;
        case 1: return DebugValueKind::Int;
        case 2: return DebugValueKind::Float;
        default: return DebugValueKind::String;
    }
}

}  // namespace Engine
