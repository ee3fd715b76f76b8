#pragma once

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// What a UI pointer handler is told about one pointer. Built fresh for every call, so the object
// pointers are valid for the duration of the handler only; keep a Ref<GameObject> to hold on longer.
// Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    Vector2 delta{0.0f};  // movement since the pointer's previous event

    GameObject* pointerPress = nullptr;           // took the press: the down handler, else the click handler
    GameObject* rawPointerPress = nullptr;        // topmost graphic under the press, handler or not
    GameObject* pointerDrag = nullptr;            // receives drags for this press
    GameObject* pointerCurrentRaycast = nullptr;  // topmost graphic under the pointer now (down, up, click)

    bool pressed = false;           // the pointer is down (false in the up and click calls)
    bool dragging = false;          // it moved while pressed at least once
    bool eligibleForClick = false;  // a release now over the same click handler makes a click
};

}  // namespace Engine
