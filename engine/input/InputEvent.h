#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace Engine {

// One platform or scripted input event. Pointer positions are screen pixels with the origin at the
// bottom-left; pointer ids tell fingers apart (the mouse is pointer 0).
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };

    Type type = Type::PointerMove;
    int pointerId = 0;
    Vector2 position{0.0f};
    Key key = Key::None;
    std::string text;  // UTF-8, for Type::Text

    static InputEvent PointerDown(Vector2 position, int pointerId = 0) {
        return {Type::PointerDown, pointerId, position, Key::None, {}};
    }
    static InputEvent PointerMove(Vector2 position, int pointerId = 0) {
        return {Type::PointerMove, pointerId, position, Key::None, {}};
    }
    static InputEvent PointerUp(Vector2 position, int pointerId = 0) {
        return {Type::PointerUp, pointerId, position, Key::None, {}};
    }
    static InputEvent KeyDown(Key key) { return {Type::KeyDown, 0, Vector2(0.0f), key, {}}; }
    static InputEvent KeyUp(Key key) { return {Type::KeyUp, 0, Vector2(0.0f), key, {}}; }
    static InputEvent Text(std::string utf8) { return {Type::Text, 0, Vector2(0.0f), Key::None, std::move(utf8)}; }

    bool IsPointer() const { return type == Type::PointerDown || type == Type::PointerMove || type == Type::PointerUp; }
};

}  // namespace Engine
