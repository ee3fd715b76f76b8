#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/PointerEventData.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

class World;

// Routes the frame's pointer, text and key events to UI handlers (see EventHandlers.h). The
// UISystem owns one and feeds it at the input-dispatch step of the frame.
//
// Per pointer id, independently:
//   down   ray-cast the UI graphics; the hit object or its nearest handling ancestor gets
//          OnPointerDown. The up, drag and click receivers are picked at this moment too.
//   move   while pressed, OnDrag to the drag receiver, even when the pointer has left it.
//   up     OnPointerUp to the up receiver wherever the release is; then OnPointerClick when the
//          release is over the same click receiver the press found.
// Receivers are held by Ref and checked before each call, so one that was disabled or destroyed
// meanwhile is skipped. A down for a pointer that is still pressed (its up got lost) first releases
// the old press, without a click.
class EventSystem {
public:
    explicit EventSystem(World& world);
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // Handles events in order; non-pointer events other than text and key-down are ignored.
    void Process(const std::vector<InputEvent>& events);

    // Every pointer still pressed gets its up, without a click (the application is pausing).
    void ReleaseAllPointers();

    bool IsPointerPressed(int pointerId) const;
    std::size_t pressedPointerCount() const;

    // The object that receives text input and keys. Changing it tells the old object (OnDeselect)
    // and the new one (OnSelect). A change asked for from inside those calls is refused with a warning.
    GameObject* currentSelectedGameObject() const { return m_selected.Get(); }
    void SetSelectedGameObject(GameObject* selected);

    // Topmost first; see GraphicRaycaster for the order.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    GameObject* RaycastTop(Vector2 screenPoint) const;

private:
    struct PointerState {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        Vector2 position{0.0f};
        Vector2 pressPosition{0.0f};
        Ref<GameObject> raw;    // what the press hit
        Ref<GameObject> press;  // down receiver, else click receiver
        Ref<GameObject> up;
        Ref<GameObject> drag;
        Ref<GameObject> click;
    };

    PointerState& StateFor(int pointerId);
    void PointerDown(PointerState& pointer, Vector2 position);
    void PointerMove(PointerState& pointer, Vector2 position);
    void PointerUp(PointerState& pointer, Vector2 position);
    void Release(PointerState& pointer, bool allowClick);
    PointerEventData MakeData(const PointerState& pointer, Vector2 delta, GameObject* current) const;
    void SendText(const InputEvent& event);

    World& m_world;
    std::vector<PointerState> m_pointers;
    Ref<GameObject> m_selected;
    bool m_selecting = false;
};

}  // namespace Engine
