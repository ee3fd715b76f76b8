#pragma once

#include <string_view>

#include "engine/input/Key.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

// Interfaces a Component implements to receive UI events from the EventSystem. An event goes to the
// object the ray cast hit or its nearest ancestor with an enabled component implementing the
// interface; every enabled implementing component on that object gets it.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent to the receiver found at press time, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Sent on every movement while pressed, to the receiver found at press time, even off its rectangle.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// Sent after the up, when the release is over the same click receiver the press found.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Selection: the EventSystem holds one selected object (see EventSystem::SetSelectedGameObject).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Keyboard input for the selected object: typed text (UTF-8, as the platform composed it) and key
// presses, key repeats included, in arrival order.
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKeyDown(Key key) = 0;
};

}  // namespace Engine
