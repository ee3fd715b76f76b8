/*
 * Turns value and argument kinds into short noun phrases for messages. Both overloads are plain
 * switches that return string literals, so the result needs no freeing and stays valid for the
 * life of the program. A new enumerator needs its own case here, or messages about it fall back to
 * a vague phrase.
 */
#include "engine/reflect/ValueType.h"

namespace Engine {

const char* Describe(ValueKind kind) {
    switch (kind) {
        case ValueKind::Bool:
            return "true or false";
        case ValueKind::Int:
            return "an integer";
        case ValueKind::Float:
        // Both precisions are written the same way in authored data, so they share one phrase.
        case ValueKind::Double:
            return "a number";
        case ValueKind::String:
            return "a string";
        case ValueKind::Enum:
            return "an enum name";
        case ValueKind::Vector2:
            return "an array of 2 numbers";
        case ValueKind::Vector3:
            return "an array of 3 numbers";
        case ValueKind::Vector4:
            return "an array of 4 numbers";
        case ValueKind::Color:
            return "a colour (\"#RRGGBBAA\" or {\"r\", \"g\", \"b\", \"a\"})";
        case ValueKind::Curve:
            return "a list of keyframes";
        case ValueKind::FloatRange:
        case ValueKind::IntRange:
            return "an object with \"min\" and \"max\"";
        case ValueKind::List:
            return "a list";
        case ValueKind::Record:
            return "an object";
        case ValueKind::ObjectRef:
        case ValueKind::ComponentRef:
            return "a reference ({\"ref\": \"path\"})";
        case ValueKind::Asset:
            return "an asset GUID";
        case ValueKind::Event:
            return "a list of calls";
    }
    // Reached only for a kind without a case. Keeping this outside the switch, rather than in a
    // default, lets compilers warn about an enumerator that was left out.
    return "a value";
}

const char* Describe(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Vector3:
            return "an array of 3 numbers";
        case ArgKind::Object:
            return "an object reference";
        case ArgKind::Component:
            return "a component reference";
    }
    return "a value";
}

}  // namespace Engine
