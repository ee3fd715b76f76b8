/*
 * Follows each pointer through the frame's events and sends mouse messages to the components of
 * the collider it presses or hovers. Step hands the input state's events to Dispatch, which
 * updates the pointer's track, picks with a ray and delivers. The tracks outlive the frame: they
 * remember the pressed and the hovered collider, so a later event can be compared with them. Drags
 * go out last, after all events of the frame are handled.
 */
#include "engine/pointer/ColliderPointerInput.h"

#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputState.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
constexpr int kIgnoreRaycastLayer = 2;

// Every live component on the collider's object hears the message, like the physics messages.
template <class F>
void Deliver(Collider* collider, F&& message) {
    if (!collider) return;
    GameObject& object = collider->gameObject();
    // The receivers are gathered before the first message, because a handler may add or remove
    // components and shift the indices. Each one is looked up again just before its turn, so one
    // that an earlier handler destroyed or made not live is passed over.
    std::vector<Ref<Component>> receivers;
    for (std::size_t i = 0; i < object.componentCount(); ++i) receivers.emplace_back(object.componentAt(i));
    for (auto& receiver : receivers) {
        if (Component* c = receiver.Get(); c && ComponentMessages::IsLive(*c)) message(*c);
    }
}
}  // namespace

// The mask starts with all bits set except bit 2. Registration waits for the body, when the
// members are set up.
ColliderPointerInput::ColliderPointerInput(World& world, const InputState& input)
    : m_world(world), m_input(input), m_mask(LayerMask{~(1u << kIgnoreRaycastLayer)}) {
    m_registration = world.services().Register(*this);
}

ColliderPointerInput::~ColliderPointerInput() { m_registration.Dispose(); }

void ColliderPointerInput::Step() { Dispatch(m_input.events()); }

// Null for an unknown pointer, for one that is not down and for a press that hit nothing.
Collider* ColliderPointerInput::pressedCollider(int pointerId) const {
    for (const auto& p : m_pointers) {
        if (p.id == pointerId && p.pressed) return p.pressedCollider.Get();
    }
    return nullptr;
}

// Finds or creates the track. A track is kept after release, so its hover carries over. The
// reference holds until another id adds a track, which may move the vector's storage.
ColliderPointerInput::PointerTrack& ColliderPointerInput::Track(int id) {
    for (auto& p : m_pointers) {
        if (p.id == id) return p;
    }
    PointerTrack track;
    track.id = id;
    m_pointers.push_back(track);
    return m_pointers.back();
}

// Without a physics world or a main camera nothing is picked, which UpdateHover treats as leaving
// the collider. The ray reaches as far as the clip planes are apart: near 0.5 and far 100 give
// 99.5.
Collider* ColliderPointerInput::Pick(float x, float y) const {
    const World& world = m_world;
    PhysicsWorld* physics = world.services().Find<PhysicsWorld>();
    Camera* camera = Camera::main(world);
    if (!physics || !camera) return nullptr;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Vector2(x, y));
    const float range = camera->farClipPlane() - camera->nearClipPlane();
    if (!physics->Raycast(ray, range, m_mask, hit, QueryTriggerInteraction::UseGlobal)) return nullptr;
    return hit.collider;
}

// The new hover is stored before any message goes out, and the exit precedes the enter. Runs only
// for a pointer with an event, so a collider moving under a still pointer is noticed at that
// pointer's next event.
void ColliderPointerInput::UpdateHover(PointerTrack& track) {
    Collider* now = Pick(track.x, track.y);
    Collider* before = track.hovered.Get();
    if (now == before) return;
    track.hovered = Ref<Collider>(now);
    Deliver(before, [](Component& c) { ComponentMessages::MouseExit(c); });
    Deliver(now, [](Component& c) { ComponentMessages::MouseEnter(c); });
}

void ColliderPointerInput::Dispatch(const std::vector<InputEvent>& events) {
    // Cleared first so that it marks presses of this call alone. A press in frame 10 held until
    // frame 13 gives down in 10, drag in 11 and 12, and up in 13 without a drag.
    for (auto& p : m_pointers) p.pressedThisFrame = false;
    for (const InputEvent& e : events) {
        if (!e.IsPointer()) continue;
        PointerTrack& track = Track(e.pointerId);
        track.x = e.position.x;
        track.y = e.position.y;
        switch (e.type) {
            case InputEvent::Type::PointerDown: {
                track.pressed = true;
                track.pressedThisFrame = true;
                Collider* picked = Pick(track.x, track.y);
                // Recorded before the message, so pressedCollider already answers inside the
                // handler.
                track.pressedCollider = Ref<Collider>(picked);
                Deliver(picked, [](Component& c) { ComponentMessages::MouseDown(c); });
                break;
            }
            case InputEvent::Type::PointerUp: {
                // The release goes to the collider that took the press, not to the one now under
                // the pointer. A release without a press delivers nothing. The track is cleared
                // before the message.
                Collider* pressed = track.pressed ? track.pressedCollider.Get() : nullptr;
                track.pressed = false;
                track.pressedCollider.Reset();
                Deliver(pressed, [](Component& c) { ComponentMessages::MouseUp(c); });
                break;
            }
            default: break;
        }
        UpdateHover(track);
    }
    // A press that began in an earlier frame drags every frame it lasts, moving or not.
    for (auto& track : m_pointers) {
        if (track.pressed && !track.pressedThisFrame) {
            Deliver(track.pressedCollider.Get(), [](Component& c) { ComponentMessages::MouseDrag(c); });
        }
    }
}

}  // namespace Engine
