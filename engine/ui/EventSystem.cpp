#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/EventHandlers.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

template <class Handler>
bool Handles(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (ComponentMessages::IsLive(c) && dynamic_cast<Handler*>(&c)) return true;
    }
    return false;
}

// The object itself or its nearest ancestor with a live component implementing Handler.
template <class Handler>
GameObject* FindReceiver(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        if (Handles<Handler>(*o)) return o;
    }
    return nullptr;
}

// Calls `call` on every live Handler component of the target. The list is taken first and each
// component is checked again just before its turn, so a handler that disables or destroys another
// (or its own object) does not get a dead component called.
template <class Handler, class Call>
void Execute(GameObject* target, const char* callbackName, Call call) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component& c = target->componentAt(i);
        if (dynamic_cast<Handler*>(&c)) receivers.emplace_back(&c);
    }
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !ComponentMessages::IsLive(*c)) continue;
        try {
            call(*dynamic_cast<Handler*>(c));
        } catch (const std::exception& e) {
            World::ReportCallbackFailure(*c, callbackName, e.what());
        } catch (...) {
            World::ReportCallbackFailure(*c, callbackName, "unknown exception");
        }
    }
}

}  // namespace

EventSystem::EventSystem(World& world) : m_world(world) {}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return GraphicRaycaster::RaycastAll(m_world, screenPoint);
}

GameObject* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

EventSystem::PointerState& EventSystem::StateFor(int pointerId) {
    for (PointerState& p : m_pointers) {
        if (p.id == pointerId) return p;
    }
    PointerState fresh;
    fresh.id = pointerId;
    m_pointers.push_back(fresh);
    return m_pointers.back();
}

bool EventSystem::IsPointerPressed(int pointerId) const {
    return std::any_of(m_pointers.begin(), m_pointers.end(),
                       [&](const PointerState& p) { return p.id == pointerId && p.pressed; });
}

std::size_t EventSystem::pressedPointerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_pointers.begin(), m_pointers.end(), [](const PointerState& p) { return p.pressed; }));
}

void EventSystem::Process(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown: PointerDown(StateFor(e.pointerId), e.position); break;
            case InputEvent::Type::PointerMove: PointerMove(StateFor(e.pointerId), e.position); break;
            case InputEvent::Type::PointerUp: PointerUp(StateFor(e.pointerId), e.position); break;
            case InputEvent::Type::Text:
            case InputEvent::Type::KeyDown: SendText(e); break;
            case InputEvent::Type::KeyUp: break;
        }
    }
}

PointerEventData EventSystem::MakeData(const PointerState& pointer, Vector2 delta, GameObject* current) const {
    PointerEventData data;
    data.pointerId = pointer.id;
    data.position = pointer.position;
    data.pressPosition = pointer.pressPosition;
    data.delta = delta;
    data.pointerPress = pointer.press.Get();
    data.rawPointerPress = pointer.raw.Get();
    data.pointerDrag = pointer.drag.Get();
    data.pointerCurrentRaycast = current;
    data.pressed = pointer.pressed;
    data.dragging = pointer.dragging;
    data.eligibleForClick = pointer.pressed && pointer.click.Get() != nullptr;
    return data;
}

void EventSystem::PointerDown(PointerState& pointer, Vector2 position) {
    // The previous press never saw its up (a lost event): finish it before starting over.
    if (pointer.pressed) Release(pointer, false);

    // StateFor may grow m_pointers from inside a handler, so the state is addressed by id afterwards.
    const int id = pointer.id;
    GameObject* hit = RaycastTop(position);
    {
        PointerState& p = StateFor(id);
        p.pressed = true;
        p.dragging = false;
        p.position = position;
        p.pressPosition = position;
        p.raw = hit;
        GameObject* down = FindReceiver<IPointerDownHandler>(hit);
        p.click = FindReceiver<IPointerClickHandler>(hit);
        p.press = down ? down : p.click.Get();
        p.up = FindReceiver<IPointerUpHandler>(hit);
        p.drag = FindReceiver<IDragHandler>(hit);
    }

    // Pressing anything but the selected object (or nothing) drops the selection; a control that
    // wants it takes it in its OnPointerDown.
    if (FindReceiver<ISelectHandler>(hit) != m_selected.Get()) SetSelectedGameObject(nullptr);

    PointerState& p = StateFor(id);
    if (!p.pressed) return;  // a deselect handler released every pointer
    const PointerEventData data = MakeData(p, Vector2(0.0f), hit);
    Execute<IPointerDownHandler>(FindReceiver<IPointerDownHandler>(p.raw.Get()), "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(PointerState& pointer, Vector2 position) {
    const Vector2 delta = position - pointer.position;
    pointer.position = position;
    if (!pointer.pressed || delta == Vector2(0.0f)) return;
    pointer.dragging = true;
    GameObject* target = pointer.drag.Get();
    if (!target) return;
    const PointerEventData data = MakeData(pointer, delta, nullptr);
    Execute<IDragHandler>(target, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(PointerState& pointer, Vector2 position) {
    if (!pointer.pressed) {
        // An up for a press that was already released (the pause released it) has nothing to finish.
        pointer.position = position;
        return;
    }
    const Vector2 delta = position - pointer.position;
    pointer.position = position;
    if (delta != Vector2(0.0f) && pointer.drag) {
        // A release somewhere else than the last move still drags there first.
        pointer.dragging = true;
        const PointerEventData data = MakeData(pointer, delta, nullptr);
        Execute<IDragHandler>(pointer.drag.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
    }
    PointerState& p = StateFor(pointer.id);
    if (p.pressed) Release(p, true);  // unless a drag handler paused the application meanwhile
}

void EventSystem::Release(PointerState& pointer, bool allowClick) {
    // Taken out of the table first: the handlers below may press again or release everything.
    PointerState released = pointer;
    pointer.pressed = false;
    pointer.dragging = false;
    pointer.raw.Reset();
    pointer.press.Reset();
    pointer.up.Reset();
    pointer.drag.Reset();
    pointer.click.Reset();

    released.pressed = false;
    GameObject* current = allowClick ? RaycastTop(released.position) : nullptr;
    const PointerEventData data = MakeData(released, Vector2(0.0f), current);
    Execute<IPointerUpHandler>(released.up.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!allowClick) return;
    GameObject* clickTarget = released.click.Get();
    if (clickTarget && FindReceiver<IPointerClickHandler>(current) == clickTarget) {
        PointerEventData clickData = data;
        clickData.eligibleForClick = true;
        Execute<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(clickData); });
    }
}

void EventSystem::ReleaseAllPointers() {
    std::vector<int> ids;
    for (const PointerState& p : m_pointers) {
        if (p.pressed) ids.push_back(p.id);
    }
    for (int id : ids) {
        PointerState& p = StateFor(id);
        if (p.pressed) Release(p, false);
    }
}

void EventSystem::SendText(const InputEvent& event) {
    GameObject* selected = m_selected.Get();
    if (!selected) return;
    if (event.type == InputEvent::Type::Text) {
        Execute<ITextInputHandler>(selected, "OnTextInput", [&](ITextInputHandler& h) { h.OnTextInput(event.text); });
    } else {
        Execute<ITextInputHandler>(selected, "OnKeyDown", [&](ITextInputHandler& h) { h.OnKeyDown(event.key); });
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    if (m_selecting) {
        Log::Warning("EventSystem: selection change to '" + (selected ? selected->path() : std::string("nothing")) +
                     "' was asked for while a selection change is being delivered; it is ignored");
        return;
    }
    if (selected == m_selected.Get()) return;
    m_selecting = true;
    GameObject* previous = m_selected.Get();
    m_selected = selected;
    Execute<IDeselectHandler>(previous, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(m_selected.Get(), "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
    m_selecting = false;
}

}  // namespace Engine
