#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Subscription.h"

namespace Engine {

class Collider;
class GameObject;
class InputState;
class World;
struct InputEvent;

// Turns the frame's pointer stream into the collider pointer callbacks, through a physics ray from
// the main camera: OnMouseDown on the nearest collider under a press, OnMouseDrag every later frame
// the press lasts, OnMouseUp when it ends wherever the finger is, OnMouseEnter/OnMouseExit as a
// pointer moves over colliders. The UI does not block these (the game puts a full-screen input layer
// over everything). Each pointer id is tracked on its own.
class ColliderPointerInput {
public:
    // `world` and `input` must outlive it.
    ColliderPointerInput(World& world, const InputState& input);
    ~ColliderPointerInput();
    ColliderPointerInput(const ColliderPointerInput&) = delete;
    ColliderPointerInput& operator=(const ColliderPointerInput&) = delete;

    // Colliders on other layers are not picked (default: everything but "Ignore Raycast", layer 2).
    LayerMask mask() const { return m_mask; }
    void SetMask(LayerMask mask) { m_mask = mask; }

    // The collider a pointer pressed, while the press lasts.
    Collider* pressedCollider(int pointerId) const;

    void Dispatch(const std::vector<InputEvent>& events);
    // The frame's input-dispatch step (after the UI event system): dispatches the frame's input.
    void Step();

private:
    struct PointerTrack {
        int id = 0;
        bool pressed = false;
        bool pressedThisFrame = false;
        Ref<Collider> pressedCollider;
        Ref<Collider> hovered;
        float x = 0.0f;
        float y = 0.0f;
    };

    PointerTrack& Track(int id);
    Collider* Pick(float x, float y) const;
    void UpdateHover(PointerTrack& track);

    World& m_world;
    Subscription m_registration;  // in the world's services
    const InputState& m_input;
    std::vector<PointerTrack> m_pointers;
    LayerMask m_mask;
};

}  // namespace Engine
